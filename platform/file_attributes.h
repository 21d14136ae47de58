#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform {

// The DOS attribute bits, as Windows and Samba number them.
inline constexpr std::uint32_t kAttributeReadOnly = 0x01;
inline constexpr std::uint32_t kAttributeHidden = 0x02;
inline constexpr std::uint32_t kAttributeSystem = 0x04;
inline constexpr std::uint32_t kAttributeArchive = 0x20;
inline constexpr std::uint32_t kAttributeNormal = 0x80;

// The four attributes: each one's letter, bit and name, in the order the letters are always
// written ("A", "R", "H", "S"). Everything that names, parses or masks them derives from this.
struct AttributeLetter {
    char letter;
    std::uint32_t bit;
    const char* name;
};
inline constexpr std::array<AttributeLetter, 4> kAttributeLetters = {{
    {'A', kAttributeArchive, "archive"},
    {'R', kAttributeReadOnly, "read-only"},
    {'H', kAttributeHidden, "hidden"},
    {'S', kAttributeSystem, "system"},
}};

// The bits of all four.
inline constexpr std::uint32_t kAttributeBits = [] {
    std::uint32_t bits = 0;
    for (const AttributeLetter& each : kAttributeLetters) bits |= each.bit;
    return bits;
}();

// The letters of the four attributes among bits, in that order; other bits are left out.
inline std::string lettersOfBits(std::uint32_t bits) {
    std::string letters;
    for (const AttributeLetter& each : kAttributeLetters)
        if (bits & each.bit) letters += each.letter;
    return letters;
}

}  // namespace platform
