// List texts are converted by ICU on Linux.
#include <unicode/ucnv.h>
#include <unicode/utf8.h>
#include <unicode/utypes.h>

#include <cstdint>
#include <vector>

#include "platform/text_encoding.h"

namespace platform {
namespace {

// An encoding outside the switch falls through to "UTF-8", like Utf8 itself.
const char* converterName(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf16LE:
            return "UTF-16LE";
        case TextEncoding::Utf16BE:
            return "UTF-16BE";
        case TextEncoding::Windows1252:
            return "windows-1252";
        case TextEncoding::Utf8:
            break;
    }
    return "UTF-8";
}

}  // namespace

// Empty input returns empty text without calling ICU.
std::string utf8Of(const std::string& bytes, TextEncoding encoding) {
    if (bytes.empty()) return {};
    // Each input byte yields at most three UTF-8 bytes (a two-byte UTF-16 unit gives at most
    // three, a four-byte surrogate pair gives four), and the 4 extra bytes leave room for ICU's
    // terminating zero.
    std::vector<char> out(bytes.size() * 3 + 4);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        ucnv_convert("UTF-8", converterName(encoding), out.data(), static_cast<int32_t>(out.size()),
                     bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    // Any failure gives empty text, the same as empty input.
    if (U_FAILURE(status)) return {};
    return std::string(out.data(), static_cast<std::size_t>(length));
}

bool isValidUtf8(const std::string& bytes) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("UTF-8", &status);
    if (U_FAILURE(status)) return false;
    // With the STOP callback, the first ill-formed sequence sets an error status instead of being
    // replaced, and that status is the answer.
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // A UTF-16 result never has more units than the input has bytes; one more for the terminator.
    std::vector<UChar> out(bytes.size() + 1);
    ucnv_toUChars(converter, out.data(), static_cast<int32_t>(out.size()), bytes.data(),
                  static_cast<int32_t>(bytes.size()), &status);
    ucnv_close(converter);
    return U_SUCCESS(status);
}

std::size_t utf8SequenceLength(const std::string& bytes, std::size_t at) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto length = static_cast<int32_t>(bytes.size());
    auto next = static_cast<int32_t>(at);
    UChar32 c = 0;
    // U8_NEXT reads one code point starting at at (which must be below bytes.size()) and moves
    // next past it. It sets c negative for an ill-formed sequence, which gives 0; otherwise the
    // answer is the byte count, for example 2 for "é".
    U8_NEXT(data, next, length, c);
    return c < 0 ? 0 : static_cast<std::size_t>(next) - at;
}

}  // namespace platform
