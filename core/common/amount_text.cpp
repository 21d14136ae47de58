/*
 * Reads a signed whole number, decimal or hex, into 64 bits, answering nothing for text it cannot
 * read whole.
 */
#include "core/common/amount_text.h"

#include <charconv>

namespace core {

std::optional<std::int64_t> parseAmount(const std::string& text) {
    // Leading blanks and tabs are skipped but trailing ones are not, because the digits must reach
    // the end.
    std::size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos) return std::nullopt;
    bool negative = false;
    if (text[at] == '+' || text[at] == '-') negative = text[at++] == '-';

    int base = 10;
    // Hex is marked by 0x, 0X or $ after the sign, so "-$1F" reads as -31.
    if (text.compare(at, 2, "0x") == 0 || text.compare(at, 2, "0X") == 0) {
        base = 16;
        at += 2;
    } else if (text.compare(at, 1, "$") == 0) {
        base = 16;
        at += 1;
    }
    // A sign or prefix with nothing after it, such as "-" or "0x", is refused.
    if (at >= text.size()) return std::nullopt;

    // Parse the magnitude unsigned so that the most negative value is reachable.
    std::uint64_t magnitude = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + at, end, magnitude, base);
    if (error != std::errc() || stop != end) return std::nullopt;

    constexpr std::uint64_t limit = static_cast<std::uint64_t>(INT64_MAX);
    if (!negative && magnitude > limit) return std::nullopt;
    // The negative side allows one more, so a magnitude of limit + 1 with a minus becomes
    // INT64_MIN through the unsigned 0 - magnitude.
    if (negative && magnitude > limit + 1) return std::nullopt;
    return negative ? static_cast<std::int64_t>(0 - magnitude)
                    : static_cast<std::int64_t>(magnitude);
}

}  // namespace core
