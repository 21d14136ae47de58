/*
 * Translates attribute choices between bit masks and letter texts through
 * platform::kAttributeLetters, the one table pairing letters with bits. bitOfLetter looks a
 * character up there, and the letter functions fold a text into bits, filter out the characters
 * the table lacks, or name the table's letters in a sentence.
 */
#include "core/common/attribute_letters.h"

#include "platform/file_attributes.h"

namespace core {
namespace {

// The bit of an attribute letter; 0 for any other character.
std::uint32_t bitOfLetter(char c) {
    for (const platform::AttributeLetter& each : platform::kAttributeLetters)
        if (each.letter == c) return each.bit;
    return 0;
}

}  // namespace

std::uint32_t attributeBits(const AttributeChoice& choice) { return choice.bits; }

std::string attributeLetters(const AttributeChoice& choice) {
    return platform::lettersOfBits(choice.bits);
}

AttributeChoice choiceOfLetters(const std::string& letters) {
    AttributeChoice choice;
    // Bits are ORed in, so a repeated letter changes nothing and an unknown character adds 0:
    // "AAx" gives the archive bit alone.
    for (const char c : letters) choice.bits |= bitOfLetter(c);
    return choice;
}

std::string ignoredLetters(const std::string& letters) {
    std::string ignored;
    for (const char c : letters)
        if (bitOfLetter(c) == 0) ignored += c;
    return ignored;
}

std::string attributeLettersInWords() {
    std::string words;
    const std::size_t count = platform::kAttributeLetters.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Only the gap before the last entry is " and ": with a count of 4, indexes 1 and 2 get ",
        // " and index 3 gets " and ".
        if (i > 0) words += i + 1 == count ? " and " : ", ";
        words += platform::kAttributeLetters[i].letter;
    }
    return words;
}

}  // namespace core
