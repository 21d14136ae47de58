/*
 * Turns command-line texts for --size, --fill and --attributes into core values, and builds the
 * attribute part of the help. parseSizeArgument gives nothing both for bad text and for an amount
 * too large, so amountTooLarge lets a caller tell those two apart.
 */
#include "cli/arguments.h"

#include <algorithm>
#include <charconv>
#include <cuchar>
#include <limits>

#include "platform/ascii_case.h"
#include "platform/file_attributes.h"

namespace cli {
namespace {

// A size without a unit is in bytes on the command line.
std::optional<core::SizeUnit> unitOfSuffix(const std::string& suffix) {
    if (suffix.empty()) return core::SizeUnit::Bytes;
    return core::unitOfName(suffix);
}

}  // namespace

std::optional<SizeArgument> parseSizeArgument(const std::string& text) {
    if (platform::upperAscii(text) == "FREE") return SizeArgument{true, 0, core::SizeUnit::Bytes};
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* digitsEnd = begin;
    while (digitsEnd != end && *digitsEnd >= '0' && *digitsEnd <= '9') ++digitsEnd;
    if (digitsEnd == begin) return std::nullopt;

    std::uint64_t amount = 0;
    const std::from_chars_result read = std::from_chars(begin, digitsEnd, amount);
    // Amounts past 2^64-1 fail in from_chars; amounts above the int64 maximum are refused here
    // too, so the cast below stays in range.
    if (read.ec != std::errc() ||
        amount > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    const std::optional<core::SizeUnit> unit = unitOfSuffix(std::string(digitsEnd, end));
    if (!unit) return std::nullopt;
    return SizeArgument{false, static_cast<std::int64_t>(amount), *unit};
}

bool amountTooLarge(const std::string& text) {
    // When the text is all digits, npos is clamped to the size. For "99999999999999999999G", the
    // 20 digits overflow from_chars, so the result is true.
    const std::size_t digits = std::min(text.find_first_not_of("0123456789"), text.size());
    if (digits == 0) return false;
    std::uint64_t amount = 0;
    const std::from_chars_result read = std::from_chars(text.data(), text.data() + digits, amount);
    return read.ec == std::errc::result_out_of_range ||
           amount > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
}

std::optional<char32_t> parseFillArgument(const std::string& text) {
    // Arguments come in the locale's character set, as the fill byte is written in it.
    std::mbstate_t state{};
    char32_t character = 0;
    const std::size_t length = std::mbrtoc32(&character, text.data(), text.size(), &state);
    // A text of several characters gives a length shorter than the text, and the error results
    // (size_t)-1 or -2 never equal it either, so only one complete character passes.
    if (text.empty() || length == 0 || length != text.size()) return std::nullopt;
    return character;
}

std::optional<core::AttributeChoice> parseAttributeArgument(const std::string& text) {
    const std::string letters = platform::upperAscii(text);
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const auto isLetter = [&](const platform::AttributeLetter& each) {
            return each.letter == letters[i];
        };
        // Each letter must be a known attribute letter and must not appear again later. For "aa",
        // the 'A' at 0 is found again at 1, so nothing is returned.
        if (std::none_of(platform::kAttributeLetters.begin(), platform::kAttributeLetters.end(),
                         isLetter) ||
            letters.find(letters[i], i + 1) != std::string::npos)
            return std::nullopt;
    }
    return core::choiceOfLetters(letters);
}

std::string attributeLettersHelp() {
    std::string text;
    for (const platform::AttributeLetter& each : platform::kAttributeLetters)
        text += (text.empty() ? "" : ", ") + std::string(1, each.letter) + " " + each.name;
    return text;
}

}  // namespace cli
