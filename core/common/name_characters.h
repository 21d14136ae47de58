#pragma once

#include <string>
#include <string_view>

namespace core {

// True for the characters a file name typed, pasted or renamed in the list may not hold: the C0
// controls U+0000-U+001F and DEL. A line break in a name would split its line in the list file,
// and a line copied from a terminal often ends in one.
constexpr bool isControlCharacter(char32_t c) { return c < 0x20 || c == 0x7F; }

// name (UTF-8, or any text whose bytes below 0x80 are ASCII) without those characters, as typing
// or pasting it leaves it.
inline std::string withoutControlCharacters(std::string_view name) {
    std::string kept;
    kept.reserve(name.size());
    for (const char c : name)
        if (!isControlCharacter(static_cast<unsigned char>(c))) kept += c;
    return kept;
}

// True for the characters a shown name must show as their code, not as themselves: the controls
// (C0, DEL, C1) and the invisible ones that reorder or hide what follows them (the bidirectional
// marks, embeddings, overrides and isolates, the zero-width characters, the byte order mark). A
// right-to-left override makes "g_rtl<U+202E>txt.exe" look like "g_rtlexe.txt".
constexpr bool isHiddenCharacter(char32_t c) {
    return isControlCharacter(c) || (c >= 0x80 && c <= 0x9F) || c == 0x061C ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF;
}

}  // namespace core
