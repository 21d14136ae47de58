#pragma once

#include <optional>
#include <string>

namespace platform {

// The name of the system's character set (the locale's codeset, e.g. "UTF-8").
std::string systemCodePage();

// The one byte that stands for character in the system character set, or nothing when it needs
// several bytes there or has no form at all. U+0000 has none.
std::optional<char> singleByteForm(char32_t character);

// The same for a named character set (an iconv name such as "CP1252").
std::optional<char> singleByteForm(char32_t character, const std::string& codePage);

}  // namespace platform
