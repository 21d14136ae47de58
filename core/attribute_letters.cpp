/*
 * Converts between an AttributeChoice of four flags, the platform's attribute bits and a string of
 * the letters A, R, H and S.
 */
#include "core/attribute_letters.h"

#include <string_view>

#include "platform/file_attributes.h"

namespace core {

std::uint32_t attributeBits(const AttributeChoice& choice) {
    std::uint32_t bits = 0;
    if (choice.archive) bits |= platform::kAttributeArchive;
    if (choice.readOnly) bits |= platform::kAttributeReadOnly;
    if (choice.hidden) bits |= platform::kAttributeHidden;
    if (choice.system) bits |= platform::kAttributeSystem;
    return bits;
}

std::string attributeLetters(const AttributeChoice& choice) {
    return platform::lettersOfBits(attributeBits(choice));
}

AttributeChoice choiceOfLetters(const std::string& letters) {
    // Case matters and order does not: "SA" sets archive and system, while "rh" sets nothing.
    const auto has = [&letters](char letter) { return letters.find(letter) != std::string::npos; };
    return AttributeChoice{has('A'), has('R'), has('H'), has('S')};
}

std::string ignoredLetters(const std::string& letters) {
    std::string ignored;
    // Every character outside ARHS is kept, duplicates included, so "AXX" gives "XX".
    for (const char c : letters)
        if (std::string_view("ARHS").find(c) == std::string_view::npos) ignored += c;
    return ignored;
}

}  // namespace core
