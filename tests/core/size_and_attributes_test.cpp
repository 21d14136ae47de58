/*
 * Table-driven checks of the size and attribute helpers. unitOfLetter turns unit text into a
 * SizeUnit, totalBytes multiplies an amount by its unit, and the attribute functions turn letters
 * into a choice, bits and canonical letters. sizeFieldEdit tidies what is typed into a size field.
 * Each row streams its input into the failure message, so a failing row names itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "core/common/attribute_letters.h"
#include "core/common/size_field_text.h"
#include "core/common/size_unit.h"

namespace {

using core::SizeUnit;

// The letters the program writes, in either case and their usual spellings, are those units;
// the empty text stays GiB as old lists have it; nothing else is a unit (a typo read as GiB made
// files a thousand times too large).
TEST(SizeUnit, UnitTextsInEitherCaseAreTheirUnitsAndOtherTextsNone) {
    // An empty optional in unit means the text must be refused rather than read as any unit.
    struct Case {
        const char* letter;
        std::optional<SizeUnit> unit;
    };
    // The rows " K", "1 k" and "KK" show that the text is matched whole, with no trimming and no
    // number allowed in front of the letters.
    for (const Case& c :
         {Case{"B", SizeUnit::Bytes}, Case{"b", SizeUnit::Bytes}, Case{"K", SizeUnit::KiB},
          Case{"k", SizeUnit::KiB}, Case{"KB", SizeUnit::KiB}, Case{"kIb", SizeUnit::KiB},
          Case{"M", SizeUnit::MiB}, Case{"mb", SizeUnit::MiB}, Case{"MiB", SizeUnit::MiB},
          Case{"G", SizeUnit::GiB}, Case{"gb", SizeUnit::GiB}, Case{"GiB", SizeUnit::GiB},
          Case{"", SizeUnit::GiB}, Case{"x", std::nullopt}, Case{"KK", std::nullopt},
          Case{" K", std::nullopt}, Case{"1 k", std::nullopt}, Case{"Kbit", std::nullopt},
          Case{"T", std::nullopt}}) {
        // The letter is quoted in the message so that an empty or space-led text stays visible
        // when it fails.
        EXPECT_EQ(core::unitOfLetter(c.letter), c.unit) << '"' << c.letter << '"';
    }
}

TEST(SizeUnit, TotalBytesRefusesNegativeAndOverflowingSizes) {
    // The limit rows bracket overflow. max / 1024 = 9007199254740991 still fits when multiplied by
    // 1024, but one more does not. 8589934591 GiB is (2^33 - 1) * 2^30 = 2^63 - 2^30, which fits,
    // while 8589934592 GiB is exactly 2^63, one past the largest value.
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
        // letterOf serves only to label a failing row.
        EXPECT_EQ(core::totalBytes(c.amount, c.unit), c.total)
            << c.amount << " " << core::letterOf(c.unit);
    }
}

// Bits and letters agree both ways. "A" alone is 0x20 and "R" alone is 0x01, so the other two of
// ARHS share 0x06. Any input order comes back in the fixed order A, R, H, S, and characters
// outside the four upper-case letters are dropped.
TEST(AttributeLetters, LettersAndBitsAgree) {
    struct Case {
        const char* letters;
        core::AttributeChoice choice;
        std::uint32_t bits;
        const char* canonical;
    };
    const Case cases[] = {
        {"", {}, 0, ""},
        {"ARHS", {0x27}, 0x27, "ARHS"},
        {"SHRA", {0x27}, 0x27, "ARHS"},
        {"A", {0x20}, 0x20, "A"},
        {"xRy", {0x01}, 0x01, "R"},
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

namespace {

TEST(SizeFieldEdit, NumbersLoseLeadingZerosAndTextsBeyond64BitsAreRefused) {
    using Verdict = core::SizeFieldEdit::Verdict;
    // shown is the tidied text, cursorAfter the cursor position in it, and value the parsed
    // number. "-" and "" are accepted with value 0, so a half-typed field is not refused.
    const struct {
        const char* text;
        int cursor;
        Verdict verdict;
        const char* shown;
        int cursorAfter;
        std::int64_t value;
    } cases[] = {
        {"42", 2, Verdict::Accepted, "42", 2, 42},
        {"05", 2, Verdict::Accepted, "5", 1, 5},  // a digit typed after the field's "0"
        {"50", 2, Verdict::Accepted, "50", 2, 50},
        {"007", 1, Verdict::Accepted, "7", 0, 7},
        {"000", 3, Verdict::Accepted, "0", 1, 0},
        {"-05", 3, Verdict::Accepted, "-5", 2, -5},
        {"-", 1, Verdict::Accepted, "-", 1, 0},
        {"", 0, Verdict::Accepted, "", 0, 0},
        {" 12 ", 4, Verdict::Accepted, "12", 2, 12},
        {"9223372036854775807", 19, Verdict::Accepted, "9223372036854775807", 19,
         std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", 20, Verdict::Accepted, "-9223372036854775808", 20,
         std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", 19, Verdict::OutOfRange, "", 19, 0},
        {"-9223372036854775809", 20, Verdict::OutOfRange, "", 20, 0},
        {"99999999999999999999999", 23, Verdict::OutOfRange, "", 23, 0},
        {"0-", 2, Verdict::NotANumber, "", 2, 0},
        {"--1", 3, Verdict::NotANumber, "", 3, 0},
        {"12x", 3, Verdict::NotANumber, "", 3, 0},
        {"0x10", 4, Verdict::NotANumber, "", 4, 0},
        {"\xd9\xa3", 2, Verdict::NotANumber, "", 2, 0},  // an Arabic-Indic digit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Zeros and spaces are only counted against the cursor when they lie before it. For "007"
        // with the cursor at 1, one zero is removed before the cursor and the cursor ends at 0.
        // For "000" with the cursor at 3, two are removed and the cursor ends at 1.
        const core::SizeFieldEdit edit = core::sizeFieldEdit(c.text, c.cursor);
        EXPECT_EQ(edit.verdict, c.verdict);
        // For refused rows only the verdict is compared; their text, cursor and value fields are
        // not checked.
        if (c.verdict != Verdict::Accepted) continue;
        EXPECT_EQ(edit.text, c.shown);
        // The new cursor is derived by subtraction. For " 12 " with the cursor at 4, only the
        // leading space lies before the last digit's end in the tidied text, so
        // removedBeforeCursor must be 2 to land on 2.
        EXPECT_EQ(c.cursor - edit.removedBeforeCursor, c.cursorAfter);
        EXPECT_EQ(edit.value, c.value);
    }
}

}  // namespace
