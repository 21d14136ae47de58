// List texts are converted by the system on Windows: MultiByteToWideChar to UTF-16, and
// WideCharToMultiByte from there to UTF-8.
#include <windows.h>

#include "platform/text_encoding.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

constexpr wchar_t kReplacement = 0xFFFD;
constexpr UINT kWindows1252 = 1252;

// The UTF-16 units of bytes read in pairs, low byte first or last; an odd last byte becomes
// U+FFFD.
std::wstring utf16Units(const std::string& bytes, bool lowFirst) {
    std::wstring units;
    units.reserve(bytes.size() / 2 + 1);
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        units += static_cast<wchar_t>(lowFirst ? first | (second << 8) : (first << 8) | second);
    }
    if (bytes.size() % 2 != 0) units += kReplacement;
    return units;
}

bool convertsStrictly(const char* bytes, std::size_t length) {
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes, static_cast<int>(length),
                               nullptr, 0) > 0;
}

}  // namespace

std::string utf8Of(const std::string& bytes, TextEncoding encoding) {
    if (bytes.empty()) return {};
    switch (encoding) {
        case TextEncoding::Utf16LE:
            return win32::utf8Of(utf16Units(bytes, true));
        case TextEncoding::Utf16BE:
            return win32::utf8Of(utf16Units(bytes, false));
        case TextEncoding::Windows1252:
            return win32::utf8Of(win32::wideOf(bytes, kWindows1252));
        case TextEncoding::Utf8:
            break;
    }
    return win32::utf8Of(win32::wideOf(bytes));
}

bool isValidUtf8(const std::string& bytes) {
    return bytes.empty() || convertsStrictly(bytes.data(), bytes.size());
}

std::size_t utf8SequenceLength(const std::string& bytes, std::size_t at) {
    if (at >= bytes.size()) return 0;
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead >= 0x80 && lead < 0xC2) return 0;  // a continuation byte or an overlong lead
    if (at + length > bytes.size()) return 0;
    return convertsStrictly(bytes.data() + at, length) ? length : 0;
}

}  // namespace platform
