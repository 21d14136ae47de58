// The system character set is the locale's codeset; iconv tells a character's form in it.
#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <optional>
#include <string>

#include "platform/code_page.h"

namespace platform {

std::string systemCodePage() {
    const char* codeset = ::nl_langinfo(CODESET);
    return codeset && *codeset ? codeset : "ANSI_X3.4-1968";
}

std::optional<char> singleByteForm(char32_t character) {
    return singleByteForm(character, systemCodePage());
}

namespace {

// The character's one-byte form through a converter opened for this question alone.
std::optional<char> convertedForm(char32_t character, const std::string& codePage) {
    iconv_t converter = ::iconv_open(codePage.c_str(), "UTF-32LE");
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;

    char input[4] = {
        static_cast<char>(character & 0xff), static_cast<char>((character >> 8) & 0xff),
        static_cast<char>((character >> 16) & 0xff), static_cast<char>((character >> 24) & 0xff)};
    char output[8] = {};
    char* in = input;
    char* out = output;
    std::size_t inLeft = sizeof input;
    std::size_t outLeft = sizeof output;
    const std::size_t converted = ::iconv(converter, &in, &inLeft, &out, &outLeft);
    // Flush any shift state so stateful encodings count their whole output.
    const bool ok =
        converted != static_cast<std::size_t>(-1) && converted == 0 &&
        ::iconv(converter, nullptr, nullptr, &out, &outLeft) != static_cast<std::size_t>(-1);
    ::iconv_close(converter);
    if (!ok || out - output != 1) return std::nullopt;
    return output[0];
}

}  // namespace

std::optional<char> singleByteForm(char32_t character, const std::string& codePage) {
    if (character == 0) return std::nullopt;
    // A run asks the same character's form for every file it makes, and opening a converter
    // costs more than a small file: the last answer is kept.
    struct Answer {
        char32_t character = 0;
        std::string codePage;
        std::optional<char> form;
    };
    thread_local std::optional<Answer> last;
    if (last && last->character == character && last->codePage == codePage) return last->form;
    last = Answer{character, codePage, convertedForm(character, codePage)};
    return last->form;
}

}  // namespace platform
