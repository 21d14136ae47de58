#include "core/list_text_encoding.h"

#include <unicode/ucnv.h>
#include <unicode/utypes.h>

#include <vector>

namespace core {
namespace {

// Converts bytes from an ICU converter name to UTF-8; an unmappable byte becomes U+FFFD.
std::string toUtf8(const std::string& bytes, const char* from) {
    if (bytes.empty()) return {};
    std::vector<char> out(bytes.size() * 3 + 4);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_convert("UTF-8", from, out.data(), static_cast<int32_t>(out.size()),
                                        bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status)) return {};
    return std::string(out.data(), static_cast<std::size_t>(length));
}

bool isValidUtf8(const std::string& bytes) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("UTF-8", &status);
    if (U_FAILURE(status)) return false;
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    std::vector<UChar> out(bytes.size() + 1);
    ucnv_toUChars(converter, out.data(), static_cast<int32_t>(out.size()), bytes.data(),
                  static_cast<int32_t>(bytes.size()), &status);
    ucnv_close(converter);
    return U_SUCCESS(status);
}

bool startsWith(const std::string& bytes, const char* mark, std::size_t length) {
    return bytes.size() >= length && bytes.compare(0, length, mark, length) == 0;
}

}  // namespace

std::string decodeListText(const std::string& bytes) {
    // Marked UTF-8 stays UTF-8; a damaged sequence in it becomes U+FFFD, so that what is saved
    // again is valid UTF-8 and reads back the same.
    if (startsWith(bytes, "\xEF\xBB\xBF", 3)) {
        const std::string text = bytes.substr(3);
        return isValidUtf8(text) ? text : toUtf8(text, "UTF-8");
    }
    if (startsWith(bytes, "\xFF\xFE", 2)) return toUtf8(bytes.substr(2), "UTF-16LE");
    if (startsWith(bytes, "\xFE\xFF", 2)) return toUtf8(bytes.substr(2), "UTF-16BE");
    if (isValidUtf8(bytes)) return bytes;
    return toUtf8(bytes, "windows-1252");
}

}  // namespace core
