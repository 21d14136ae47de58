/*
 * Cleans the size field's text as an edit leaves it. Blanks and leading zeros are dropped, and
 * those before the cursor are counted. Any other non-digit refuses the edit, and parseAmount then
 * checks the cleaned digits against the 64-bit range.
 */
#include "core/common/size_field_text.h"

#include <limits>

#include "core/common/amount_text.h"

namespace core {

SizeFieldEdit sizeFieldEdit(const std::string& text, int cursor) {
    SizeFieldEdit edit;
    bool negative = false;
    std::string digits;
    int zeroAt = -1;  // where the text's leading "0" came from, while digits is "0"
    const auto removed = [&](int index) {
        if (index < cursor) ++edit.removedBeforeCursor;
    };
    for (int index = 0; index < static_cast<int>(text.size()); ++index) {
        const char c = text[static_cast<std::size_t>(index)];
        if (c == ' ') {
            removed(index);
        } else if (c == '-' && !negative && digits.empty()) {
            negative = true;
        } else if (c < '0' || c > '9') {
            edit.verdict = SizeFieldEdit::Verdict::NotANumber;
            return edit;
        } else if (digits == "0") {
            // A number has no leading zero: the later digit takes the zero's place.
            removed(c == '0' ? index : zeroAt);
            if (c != '0') digits = c;
            if (c == '0') continue;
            zeroAt = -1;
        } else {
            if (digits.empty() && c == '0') zeroAt = index;
            digits += c;
        }
    }
    edit.text = (negative ? "-" : "") + digits;
    if (digits.empty()) return edit;  // "", "-": 0
    const std::optional<std::int64_t> value = parseAmount(edit.text);
    // A refused edit keeps no text and no cursor shift, so the field keeps what it held.
    if (!value) {
        edit.verdict = SizeFieldEdit::Verdict::OutOfRange;
        edit.text.clear();
        edit.removedBeforeCursor = 0;
        return edit;
    }
    edit.value = *value;
    return edit;
}

std::string sizeFieldOutOfRangeText() {
    return "Out of range: the size field holds numbers up to " +
           std::to_string(std::numeric_limits<std::int64_t>::max());
}

}  // namespace core
