#pragma once

namespace core {

// True for the characters a file name typed, pasted or renamed in the list may not hold: the C0
// controls U+0000-U+001F and DEL. A line break in a name would split its line in the list file,
// and a line copied from a terminal often ends in one.
constexpr bool isControlCharacter(char32_t c) { return c < 0x20 || c == 0x7F; }

}  // namespace core
