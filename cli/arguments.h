#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/common/attribute_letters.h"
#include "core/common/size_unit.h"

namespace cli {

// A --size: an amount and its unit, or the word "free" (the free bytes of the target's drive).
struct SizeArgument {
    bool free = false;
    std::int64_t amount = 0;
    core::SizeUnit unit = core::SizeUnit::Bytes;
};

// Reads a whole number with an optional unit, 1,024-based and in any case: B; K, KB, KiB; M, MB,
// MiB; G, GB, GiB. Or "free". Nothing for anything else: signs, blanks, fractions, no digits,
// amounts past 64 bits.
std::optional<SizeArgument> parseSizeArgument(const std::string& text);

// True when text is a whole number (with any unit text after it) past the 64-bit range.
bool amountTooLarge(const std::string& text);

// The one character a --fill text holds, read in the locale's character set; nothing when it
// holds none, several, or bytes that form no character there.
std::optional<char32_t> parseFillArgument(const std::string& text);

// The attributes of an --attributes text: the letters A, R, H and S in any order and case, each
// at most once; nothing when it holds anything else.
std::optional<core::AttributeChoice> parseAttributeArgument(const std::string& text);

// The attribute letters as the help says them: "A archive, R read-only, H hidden, S system".
std::string attributeLettersHelp();

}  // namespace cli
