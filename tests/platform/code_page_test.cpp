/*
 * Checks which characters singleByteForm turns into one byte in a named code page. Characters that
 * need several bytes, that have no form there, or that are the null character give no byte.
 */
#include "platform/code_page.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, SingleByteFormsPerCharacterSet) {
    struct Case {
        char32_t character;
        const char* codePage;
        std::optional<char> byte;
    };
    const Case cases[] = {
        {U'A', "UTF-8", 'A'},
        {U'\x7f', "UTF-8", '\x7f'},
        {U'\u00e9', "UTF-8", std::nullopt},  // two bytes there
        {U'\0', "UTF-8", std::nullopt},
        {U'\u00e9', "ISO-8859-1", '\xe9'},
        {U'\u20ac', "CP1252", '\x80'},
        {U'\u20ac', "ISO-8859-1", std::nullopt},  // no form at all
        {U'\u4e2d', "GBK", std::nullopt},         // a double-byte character
    };
    for (const Case& c : cases) {
        // The message names the row, for example "GBK U+4e2d", so a failing case can be told
        // apart.
        EXPECT_EQ(platform::singleByteForm(c.character, c.codePage), c.byte)
            << c.codePage << " U+" << std::hex << static_cast<unsigned>(c.character);
    }
}

}  // namespace
