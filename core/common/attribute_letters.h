#pragma once

#include <cstdint>
#include <string>

namespace core {

// The attributes a file gets, as the check boxes or a list row give them: the bits of the
// entries of platform::kAttributeLetters that are chosen, none for an empty choice.
struct AttributeChoice {
    std::uint32_t bits = 0;

    bool operator==(const AttributeChoice&) const = default;
};

// The bits of a choice: archive 0x20, read-only 0x01, hidden 0x02, system 0x04; 0 for none.
std::uint32_t attributeBits(const AttributeChoice& choice);

// The letters of a choice in the order "A", "R", "H", "S"; empty for none.
std::string attributeLetters(const AttributeChoice& choice);

// The choice a letter text stands for: each letter anywhere in it counts, other characters do not.
AttributeChoice choiceOfLetters(const std::string& letters);

// The characters of a letter text that choiceOfLetters ignores (all but A, R, H and S), in their
// order; empty when there are none.
std::string ignoredLetters(const std::string& letters);

// The letters of the attributes as a sentence says them: "A, R, H and S".
std::string attributeLettersInWords();

}  // namespace core
