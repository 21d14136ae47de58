#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace core {

// Reads an amount text as a signed 64-bit integer: leading blanks, an optional sign, then decimal
// digits or a "0x" / "$" hexadecimal number. Nothing when the text is no such number or does not
// fit 64 bits.
std::optional<std::int64_t> parseAmount(const std::string& text);

}  // namespace core
