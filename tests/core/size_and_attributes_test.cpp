#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/attribute_letters.h"
#include "core/size_unit.h"

namespace {

using core::SizeUnit;

TEST(SizeUnit, UnknownLettersCountAsGiB) {
    struct Case {
        const char* letter;
        SizeUnit unit;
    };
    for (const Case& c :
         {Case{"B", SizeUnit::Bytes}, Case{"K", SizeUnit::KiB}, Case{"M", SizeUnit::MiB},
          Case{"G", SizeUnit::GiB}, Case{"k", SizeUnit::GiB}, Case{"", SizeUnit::GiB},
          Case{"KB", SizeUnit::GiB}}) {
        EXPECT_EQ(core::unitOfLetter(c.letter), c.unit) << '"' << c.letter << '"';
    }
}

TEST(SizeUnit, TotalBytesRefusesNegativeAndOverflowingSizes) {
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::int64_t amount;
        SizeUnit unit;
        std::optional<std::int64_t> total;
    };
    const Case cases[] = {
        {0, SizeUnit::GiB, 0},
        {5, SizeUnit::KiB, 5120},
        {3000000000, SizeUnit::Bytes, 3000000000},
        {max, SizeUnit::Bytes, max},
        {max / 1024, SizeUnit::KiB, max / 1024 * 1024},
        {max / 1024 + 1, SizeUnit::KiB, std::nullopt},
        {8589934591, SizeUnit::GiB, 8589934591LL * 1073741824},
        {8589934592, SizeUnit::GiB, std::nullopt},
        {-1, SizeUnit::Bytes, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::totalBytes(c.amount, c.unit), c.total)
            << c.amount << " " << core::letterOf(c.unit);
    }
}

TEST(AttributeLetters, LettersAndBitsAgree) {
    struct Case {
        const char* letters;
        core::AttributeChoice choice;
        std::uint32_t bits;
        const char* canonical;
    };
    const Case cases[] = {
        {"", {}, 0, ""},
        {"ARHS", {true, true, true, true}, 0x27, "ARHS"},
        {"SHRA", {true, true, true, true}, 0x27, "ARHS"},
        {"A", {true, false, false, false}, 0x20, "A"},
        {"xRy", {false, true, false, false}, 0x01, "R"},
        {"ahs", {}, 0, ""},  // letters are upper case only
    };
    for (const Case& c : cases) {
        const core::AttributeChoice choice = core::choiceOfLetters(c.letters);
        EXPECT_EQ(choice, c.choice) << c.letters;
        EXPECT_EQ(core::attributeBits(choice), c.bits) << c.letters;
        EXPECT_EQ(core::attributeLetters(choice), c.canonical) << c.letters;
    }
}

}  // namespace
