#pragma once

#include <cstdint>
#include <string>

namespace core {

// What the size field makes of the text an edit would leave in it.
struct SizeFieldEdit {
    enum class Verdict {
        Accepted,    // shown (as text) and read as value
        NotANumber,  // refused: a character that is no digit, or a sign out of place
        OutOfRange,  // refused: the digits are a number beyond the 64-bit range
    };
    Verdict verdict = Verdict::Accepted;
    // The text to show: the edit's text without the leading zeros a number does not have, so
    // that a digit typed after a "0" never shows as "05". Blanks are dropped.
    std::string text;
    // How many characters before position the edit's cursor loses with them.
    int removedBeforeCursor = 0;
    // The number the text stands for: 0 for "", "-" and "-0".
    std::int64_t value = 0;
};

// Decides an edit of the size field: the text it would hold and where its cursor stands. Only
// decimal digits with one leading "-" are numbers; a text of those whose number does not fit 64
// bits is refused, so the field keeps the number it had and never shows a cut one.
SizeFieldEdit sizeFieldEdit(const std::string& text, int cursor);

// Why a keystroke was refused that would have put a number beyond the 64-bit range in the field.
std::string sizeFieldOutOfRangeText();

}  // namespace core
