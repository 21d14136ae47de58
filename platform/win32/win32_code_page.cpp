// The system character set is the ANSI code page (GetACP); WideCharToMultiByte tells a
// character's form in it.
#include <windows.h>

#include <cstdlib>

#include "platform/ascii_case.h"
#include "platform/code_page.h"

namespace platform {
namespace {

// The code page number a name stands for ("CP1252", "windows-1252", "UTF-8"); 0 for none.
UINT codePageNumber(const std::string& name) {
    const std::string lower = lowerAscii(name);
    if (lower == "utf-8" || lower == "utf8") return CP_UTF8;
    for (const char* prefix : {"cp", "windows-"}) {
        const std::string start = prefix;
        if (lower.rfind(start, 0) == 0 && lower.size() > start.size()) {
            char* end = nullptr;
            const unsigned long number = std::strtoul(lower.c_str() + start.size(), &end, 10);
            if (end && *end == '\0' && number > 0 && number < 65536)
                return static_cast<UINT>(number);
        }
    }
    return 0;
}

}  // namespace

std::string systemCodePage() { return "CP" + std::to_string(GetACP()); }

std::optional<char> singleByteForm(char32_t character) {
    return singleByteForm(character, systemCodePage());
}

std::optional<char> singleByteForm(char32_t character, const std::string& codePage) {
    const UINT number = codePageNumber(codePage);
    if (character == 0 || character > 0x10FFFF || number == 0) return std::nullopt;
    if (character >= 0xD800 && character <= 0xDFFF) return std::nullopt;
    wchar_t units[2];
    int count = 1;
    if (character >= 0x10000) {
        const char32_t rest = character - 0x10000;
        units[0] = static_cast<wchar_t>(0xD800 + (rest >> 10));
        units[1] = static_cast<wchar_t>(0xDC00 + (rest & 0x3FF));
        count = 2;
    } else {
        units[0] = static_cast<wchar_t>(character);
    }
    char bytes[8] = {};
    BOOL usedDefault = FALSE;
    // UTF-8 takes neither a default character nor the no-best-fit flag; every other code page
    // is told to refuse a "best fit" (an Omega written as "O").
    const bool utf8 = number == CP_UTF8;
    const int length =
        WideCharToMultiByte(number, utf8 ? 0 : WC_NO_BEST_FIT_CHARS, units, count, bytes,
                            sizeof bytes, nullptr, utf8 ? nullptr : &usedDefault);
    if (length != 1 || usedDefault) return std::nullopt;
    return bytes[0];
}

}  // namespace platform
