#pragma once

#include <string>

namespace platform {

// The ASCII letters of a text in one case and every other byte as it is, for names and keywords
// compared without case (unit names, "free", file-system names, list keys): std::toupper follows
// the locale, which may change bytes past ASCII too.
constexpr char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string upperAscii(std::string text) {
    for (char& c : text) c = upperAscii(c);
    return text;
}

inline std::string lowerAscii(std::string text) {
    for (char& c : text) c = lowerAscii(c);
    return text;
}

}  // namespace platform
