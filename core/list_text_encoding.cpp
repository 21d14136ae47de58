#include "core/list_text_encoding.h"

#include <unicode/ucnv.h>
#include <unicode/utf8.h>
#include <unicode/utypes.h>

#include <cstdint>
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

// Valid UTF-8 sequences as they are; each byte that does not belong to one, as Windows-1252.
std::string utf8OrWindows1252(const std::string& bytes) {
    std::string text;
    std::string stray;  // the current run of bytes that are not UTF-8
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto length = static_cast<int32_t>(bytes.size());
    for (int32_t at = 0; at < length;) {
        const int32_t start = at;
        UChar32 c = 0;
        U8_NEXT(data, at, length, c);
        if (c < 0) {
            // Only the first byte is taken: the next may begin a valid sequence of its own.
            at = start + 1;
            stray += bytes[static_cast<std::size_t>(start)];
            continue;
        }
        if (!stray.empty()) {
            text += toUtf8(stray, "windows-1252");
            stray.clear();
        }
        text.append(bytes, static_cast<std::size_t>(start), static_cast<std::size_t>(at - start));
    }
    return text + toUtf8(stray, "windows-1252");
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
    return utf8OrWindows1252(bytes);
}

}  // namespace core
