// The list file's text: how rows are read from it and written into it, on every system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/list/list_file.h"
#include "tests/support/temp_folder.h"

namespace {

using core::FileEntry;
using namespace std::string_literals;

// Lists saved on Windows end their lines as Windows does; as read, any line end is a line end.
#ifdef _WIN32
const std::string kLineEnd = "\r\n";
#else
const std::string kLineEnd = "\n";
#endif

// Two rows with Windows paths, one checked and one unchecked with empty attributes. Loading and
// saving them must give back the same non-blank lines.
const char* const kTwoRowExample =
    "[General]\n"
    "ItemsAmount=2\n"
    "[Files]\n"
    "ItemName0=C:\\t\\log0.txt\n"
    "ItemAmount0=5\n"
    "ItemSize0=M\n"
    "Attribute0=ARH\n"
    "ItemCheck0=1\n"
    "ItemName1=C:\\t\\log1.txt\n"
    "ItemAmount1=5\n"
    "ItemSize1=M\n"
    "Attribute1=\n"
    "ItemCheck1=0\n";

// The lines of a list file that are not blank, whatever their line ends: saving may put blank
// lines between sections.
std::vector<std::string> nonBlankLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Splits on '\n' and drops one trailing '\r' per line, so LF and CRLF texts compare equal. For
    // example, "a\r\n\r\nb" gives "a" and "b".
    while (start < text.size()) {
        // With no '\n' left, end is npos and substr takes the rest of the text; the check below
        // then ends the loop.
        const std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

TEST(ListFile, TheTwoRowExampleLoadsAndSavesToTheSameContent) {
    // parseList reads text already in memory. The file-based load is tested elsewhere.
    const core::LoadedList list = core::parseList(kTwoRowExample);
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0], (FileEntry{"C:\\t\\log0.txt", "5", "M", "ARH", true}));
    EXPECT_EQ(list.rows[1], (FileEntry{"C:\\t\\log1.txt", "5", "M", "", false}));
    EXPECT_TRUE(list.notice.empty());
    // formatList takes the existing text and the rows and returns an optional text. value() throws
    // if the rows were refused. Blank lines and line ends are ignored in the comparison.
    EXPECT_EQ(nonBlankLines(core::formatList(kTwoRowExample, list.rows).value()),
              nonBlankLines(kTwoRowExample));
}

// Rows must come back in order, including a negative amount and a path with multi-byte characters.
// Saving one row over three must drop the old ItemName1 key, and saving none must leave only the
// count.
TEST(ListFile, RoundTripKeepsRowsInOrderAndLeavesNoStaleKeys) {
    const std::vector<FileEntry> three = {{"/a/one", "1", "B", "A", true},
                                          {"/a/two", "-2", "G", "", false},
                                          {"/a/thr\xC3\xA9\xC3\xA9", "3", "K", "RHS", true}};
    const std::string saved = core::formatList("", three).value();
    EXPECT_EQ(core::parseList(saved).rows, three);

    const std::string shorter = core::formatList(saved, {three[1]}).value();
    EXPECT_EQ(core::parseList(shorter).rows, (std::vector<FileEntry>{three[1]}));
    EXPECT_EQ(shorter.find("ItemName1"), std::string::npos) << shorter;

    const std::string empty = core::formatList(saved, {}).value();
    // With no rows, no [Files] section is written at all.
    EXPECT_EQ(empty, "[General]" + kLineEnd + "ItemsAmount=0" + kLineEnd);
}

// A comment line, an unknown section and an unknown key inside [General] must survive a save that
// rewrites the count.
TEST(ListFile, UnknownSectionsAndKeysAreKept) {
    const std::string text =
        "; made by hand\n[Window]\nLeft=10\n\n[General]\nTheme=dark\nItemsAmount=0\n";
    const std::string saved = core::formatList(text, {{"/x", "1", "B", "", true}}).value();
    EXPECT_NE(saved.find("[Window]" + kLineEnd + "Left=10"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Theme=dark"), std::string::npos) << saved;
    // The count is rewritten for the one new row, replacing the 0 that was read.
    EXPECT_NE(saved.find("ItemsAmount=1"), std::string::npos) << saved;
    EXPECT_NE(saved.find("; made by hand"), std::string::npos) << saved;
}

// A save replaces the rows and the count and writes the rest back as it was read: comments with
// the sections and keys they stand above (those above the old rows go with them), sections in
// the order they came, the count at the end of its section and the rows last.
TEST(ListFile, SavingKeepsWhatSurroundsTheRowsWordForWord) {
    // Expected texts are written with '\n'; withLineEnds turns each one into kLineEnd before
    // comparing.
    struct Case {
        const char* name;
        std::string existing;
        std::string saved;  // before the rows, with \n for the system's line end
    };
    const Case cases[] = {
        {"sections before and after the rows",
         "; top\n[Window]\nLeft=10\n; about the rows\n[Files]\nItemName0=/old\n"
         "; more\n[More]\nx=1\n",
         "; top\n\n\n[Window]\nLeft=10\n\n\n; more\n[More]\nx=1\n\n\n[General]\nItemsAmount=1\n"},
        // The comment stays the next section's: it does not become the file's own comment.
        {"the rows first", "[Files]\nItemName0=/old\n; about the window\n[Window]\nLeft=10\n",
         "; about the window\n[Window]\nLeft=10\n\n\n[General]\nItemsAmount=1\n"},
        {"lone CRs", "; top\r[Files]\rItemName0=/old\r; about the window\r[Window]\rLeft=10\r",
         "; top\n\n\n; about the window\n[Window]\nLeft=10\n\n\n[General]\nItemsAmount=1\n"},
        {"the rows in two places",
         "[Window]\n[Files]\nItemName0=/old\n[More]\nx=1\n[files]\nItemCheck0=0\n[Last]\ny=2\n",
         "[Window]\n\n\n[More]\nx=1\n\n\n[Last]\ny=2\n\n\n[General]\nItemsAmount=1\n"},
        {"counts and keys outside any section",
         "x=0\n[General]\nItemsAmount=5\nTheme=dark\nitemsamount=6\n[Files]\nItemName0=/old\n",
         "x=0\n\n\n[General]\nTheme=dark\nItemsAmount=1\n"},
    };
    // Every case saves the same single row, so each expected text ends with two blank lines and
    // this [Files] section.
    const std::string rows =
        "\n\n[Files]\nItemName0=/n\nItemAmount0=1\nItemSize0=K\nAttribute0=A\nItemCheck0=1\n";
    const auto withLineEnds = [](const std::string& text) {
        std::string ended;
        for (const char c : text) ended += c == '\n' ? kLineEnd : std::string(1, c);
        return ended;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing the optional with a string passes only if formatList produced exactly that
        // text.
        EXPECT_EQ(core::formatList(c.existing, {{"/n", "1", "K", "A", true}}),
                  withLineEnds(c.saved + rows));
    }
}

// Which lines hold a section or a key, as the INI reader that writes the other sections back reads
// them: the list finds its rows where that reader finds them.
TEST(ListFile, RowsAreFoundWhereTheIniReaderFindsThem) {
    // Each files text follows a count of one row, so exactly one row loads. An empty path means
    // ItemName0 was not found in the section the rows are read from.
    struct Case {
        const char* name;
        std::string files;  // the text after a count of one row
        std::string path;   // of the row read
    };
    const Case cases[] = {
        {"a section name left open ends the section before it",
         "[Files]\n[Broken\nItemName0=/lost\n", ""},
        {"a section name left open is no section", "[Files\nItemName0=/lost\n", ""},
        {"a name in brackets of its own is a section", "[Files]\n[]\nItemName0=/none\n", ""},
        {"a section name may begin on the next line", "[\nFiles]\nItemName0=/a\n", "/a"},
        {"blanks around a section name, text after it", "[ Files ] notes\nItemName0=/a\n", "/a"},
        {"a section name in another case, blanks around a key", "[files]\nitemname0 = /a \n", "/a"},
        {"comment lines", "[Files]\n; ItemName0=/c\n  # ItemName0=/h\nItemName0=/a\n", "/a"},
        {"lines without '=' or without a name", "[Files]\nItemName0\n=/x\nItemName0=/a\n", "/a"},
        {"a section named twice is one section",
         "[Files]\nItemName0=/a\n[Window]\nItemName0=/b\n[Files]\nItemName0=/c\n", "/a"},
        {"lines ended by a lone CR", "[Files]\rItemName0=/cr\r", "/cr"},
        {"values holding '='", "[Files]\nItemAmount0=x=y\nItemName0=/a=b\n", "/a=b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The prefix sets ItemsAmount=1, so the rows section alone decides the path.
        const core::LoadedList list = core::parseList("[General]\nItemsAmount=1\n" + c.files);
        ASSERT_EQ(list.rows.size(), 1u);
        EXPECT_EQ(list.rows[0].path, c.path);
    }
}

// Counts may be hexadecimal with "0x" or "0X". A count that is not a non-negative number within 32
// bits loads no rows. The check reads as unchecked only when its value is zero: a duplicate key
// takes its first value, and key names match in any case, but the row number must match exactly.
TEST(ListFile, ReadingRulesForCountsChecksAndMissingKeys) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t rows;
        bool secondChecked;
    };
    // Builds a two-row list whose second row gets only the given check line, if any.
    const auto withCheck = [](const std::string& check) {
        return "[General]\nItemsAmount=2\n[Files]\nItemName0=/a\nItemName1=/b\n" + check;
    };
    const Case cases[] = {
        {"hex count", "[General]\nItemsAmount=0x3\n", 3, true},
        {"upper hex", "[General]\nItemsAmount=0X2\n", 2, true},
        {"not a number", "[General]\nItemsAmount=two\n", 0, true},
        {"negative", "[General]\nItemsAmount=-1\n", 0, true},
        {"beyond 32 bits", "[General]\nItemsAmount=4294967297\n", 0, true},
        {"missing file content", "", 0, true},
        {"check 0", withCheck("ItemCheck1=0\n"), 2, false},
        {"check 1", withCheck("ItemCheck1=1\n"), 2, true},
        {"check 7", withCheck("ItemCheck1=7\n"), 2, true},
        {"check 0x0", withCheck("ItemCheck1=0x0\n"), 2, false},
        {"check text", withCheck("ItemCheck1=false\n"), 2, true},
        {"check empty", withCheck("ItemCheck1=\n"), 2, true},
        {"check missing", withCheck(""), 2, true},
        {"duplicate key reads first", withCheck("ItemCheck1=0\nItemCheck1=1\n"), 2, false},
        {"key in another case", withCheck("itemcheck1=0\n"), 2, false},
        {"row number with a leading zero is another key", withCheck("ItemCheck01=0\n"), 2, true},
        {"row number with a sign is another key", withCheck("ItemCheck+1=0\n"), 2, true},
        {"CRLF", "[General]\r\nItemsAmount=2\r\n[Files]\r\nItemCheck1=0\r\n", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const core::LoadedList list = core::parseList(c.text);
        ASSERT_EQ(list.rows.size(), c.rows);
        // The checked flag is compared only when a second row exists.
        if (c.rows >= 2) {
            EXPECT_EQ(list.rows[1].checked, c.secondChecked);
        }
    }
}

// A row with no keys loads with empty fields and checked set. A count far beyond the rows the file
// holds is cut.
TEST(ListFile, MissingRowsLoadEmptyAndCheckedAndHugeCountsAreCut) {
    const core::LoadedList two =
        core::parseList("[General]\nItemsAmount=2\n[Files]\nItemName0=/a\nItemAmount0=4\n");
    ASSERT_EQ(two.rows.size(), 2u);
    // Row 1 has no keys at all, so every text field is empty and checked defaults to true.
    EXPECT_EQ(two.rows[1], (FileEntry{"", "", "", "", true}));

    // A count far beyond the rows the file holds loads them and a bounded number of empty ones.
    struct Case {
        std::string text;
        std::size_t rows;
        std::string notice;
    };
    const Case cases[] = {
        {"[General]\nItemsAmount=2000000000\n", 1000,
         "The list names 2000000000 files but holds keys for 0; the first 1000 were loaded, and "
         "Close saves those 1000"},
        {"[General]\nItemsAmount=0x7fffffff\n[Files]\nitemcheck4999=0\n", 6000,
         "The list names 2147483647 files but holds keys for 5000; the first 6000 were loaded, "
         "and Close saves those 6000"},
        {"[General]\nItemsAmount=1001\n", 1000,
         "The list names 1001 files but holds keys for 0; the first 1000 were loaded, and Close "
         "saves those 1000"},
        {"[General]\nItemsAmount=1000\n", 1000, ""},
    };
    // As the cases show, a cut keeps the rows that have keys plus at most 1000 more. With no keys
    // a huge count gives 1000, and keys up to row 4999 give 6000. A count of exactly 1000 loads
    // whole with no notice. None of these marks the list as loaded in part.
    for (const Case& c : cases) {
        const core::LoadedList huge = core::parseList(c.text);
        EXPECT_EQ(huge.rows.size(), c.rows) << c.text;
        EXPECT_EQ(huge.notice, c.notice);
        EXPECT_FALSE(huge.inPart);
    }
}

// Every row a list holds loads, past 100,000 too, so that a save keeps them all. Only a row that
// lies far past what the file's keys could hold, or a value longer than any path, is not loaded,
// and then the list is marked as loaded in part: a save must not replace it.
TEST(ListFile, EveryRowLoadsAndRowsThatCannotAreNamedAndMarkTheListInPart) {
    // 100005 rows, each named. The last row's name is then given a second time and its check set
    // to 0.
    std::string many = "[General]\nItemsAmount=100005\n[Files]\n";
    for (int i = 0; i < 100005; ++i) many += "ItemName" + std::to_string(i) + "=/r\n";
    many += "ItemName100004=/last\nItemCheck100004=0\n";
    const core::LoadedList all = core::parseList(many);
    ASSERT_EQ(all.rows.size(), 100005u);
    // The repeated ItemName100004 keeps its first value "/r", while ItemCheck100004=0 unchecks
    // that row.
    EXPECT_EQ(all.rows.back(), (FileEntry{"/r", "", "", "", false}));
    EXPECT_TRUE(all.notice.empty()) << all.notice;
    // More than 100,000 rows is not by itself a reason to mark the list as loaded in part.
    EXPECT_FALSE(all.inPart);

    // A value of kLongestValue characters is the longest one kept; the notice below puts that at
    // 32767.
    const std::string longest(core::kLongestValue, 'v');
    struct Case {
        const char* name;
        std::string text;
        std::size_t rows;
        std::string notice;  // empty: the list loads whole
    };
    const Case cases[] = {
        {"a row named far past the keys",
         "[General]\nItemsAmount=1000000000\n[Files]\nItemName0=/a\nItemName999999999=/far\n", 1001,
         "row 1000000000 lies past the rows before it, far beyond what the file holds"},
        {"a far row the count does not reach",
         "[General]\nItemsAmount=1\n[Files]\nItemName0=/a\nItemName999999999=/far\n", 1, ""},
        {"a value of the longest length",
         "[General]\nItemsAmount=1\n[Files]\nItemName0=" + longest + "\n", 1, ""},
        {"a value one character longer",
         "[General]\nItemsAmount=3\n[Files]\nItemName0=/a\nItemAmount1=" + longest +
             "5\nItemName2=/c\n",
         2, "row 2 holds a value of 32768 characters, more than the 32767 this program keeps"},
    };
    // A list is marked in part exactly when its notice names a row. A far row beyond the count is
    // ignored without notice, and an overlong value leaves only 2 of the 3 rows loaded.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const core::LoadedList list = core::parseList(c.text);
        EXPECT_EQ(list.rows.size(), c.rows);
        // The expected notice is matched as part of the full notice, not as the whole text.
        EXPECT_EQ(list.inPart, !c.notice.empty());
        if (c.notice.empty())
            EXPECT_TRUE(list.notice.empty()) << list.notice;
        else
            EXPECT_NE(list.notice.find(c.notice), std::string::npos) << list.notice;
    }
}

// A value is kept whole, however far past 2,047 characters: cut, a path names another file, and
// a save would write it back cut.
TEST(ListFile, LongValuesAreKeptWholeAndSavedBackWhole) {
    // A 3060-character path, well past 2047.
    const std::string longName = "/" + std::string(3059, 'n');
    std::string twoByte;
    // 2100 two-byte sequences, 4200 bytes in all.
    for (int i = 0; i < 2100; ++i) twoByte += "\xC3\xA9";
    const std::string text = "[General]\nItemsAmount=2\n[Files]\nItemName0=" + longName +
                             "\nItemName1=" + twoByte + "\n";
    const core::LoadedList list = core::parseList(text);
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0].path, longName);
    EXPECT_EQ(list.rows[1].path, twoByte);
    // A save of the loaded rows must read back to the same rows, so nothing is cut on writing
    // either.
    EXPECT_EQ(core::parseList(core::formatList(text, list.rows).value()).rows, list.rows);
}

// Every case must load the same path as UTF-8 text. A byte-order mark selects UTF-8 or UTF-16.
// Without a mark, the text is read as UTF-8, and any byte that does not fit is read as
// Windows-1252.
TEST(ListFile, WindowsEncodingsAreRead) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string path;
    };
    // The shared CRLF prefix stops partway through the path, so each case supplies the last
    // characters and the line end.
    const std::string ascii = "[General]\r\nItemsAmount=1\r\n[Files]\r\nItemName0=C:\\caf";
    const std::string cafe = "C:\\caf\xC3\xA9";
    // Each input byte becomes one UTF-16 code unit of the same value, with a zero high byte, after
    // the mark for the chosen byte order.
    const auto utf16 = [](const std::string& text, bool bigEndian) {
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (char c : text) {
            bytes += bigEndian ? '\0' : c;
            bytes += bigEndian ? c : '\0';
        }
        return bytes;
    };
    const Case cases[] = {
        {"Windows-1252", ascii + "\xE9\r\n", cafe},
        // 0x80-0x9F is where Windows-1252 and Latin-1 part: 0x80 is the euro sign there.
        {"Windows-1252 euro", ascii + "\x80\x9C\r\n", "C:\\caf\xE2\x82\xAC\xC5\x93"},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + ascii + "\xC3\xA9\r\n", cafe},
        {"UTF-8", ascii + "\xC3\xA9\r\n", cafe},
        {"UTF-16LE with mark", utf16(ascii + "\xE9\r\n", false), cafe},
        {"UTF-16BE with mark", utf16(ascii + "\xE9\r\n", true), cafe},
        // Without a mark, one byte that is not UTF-8 reads as Windows-1252 and the UTF-8 around
        // it stays UTF-8.
        {"UTF-8 with a stray byte", ascii + "\xC3\xA9 \xE9 \xE2\x82\xAC\r\n",
         cafe + " \xC3\xA9 \xE2\x82\xAC"},
        {"a cut sequence", ascii + "\xE2\x82x\xC3\xA9\r\n", "C:\\caf\xC3\xA2\xE2\x80\x9Ax\xC3\xA9"},
        {"an overlong form", ascii + "\xC0\xAF\xC3\xA9\r\n", "C:\\caf\xC3\x80\xC2\xAF\xC3\xA9"},
        {"a surrogate", ascii + "\xED\xA0\x80\r\n", "C:\\caf\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
    };
    // A byte that is not UTF-8 after a UTF-8 mark is not read as Windows-1252; it becomes the
    // replacement character instead.
    const std::string damaged = "\xEF\xBB\xBF[General]\nItemsAmount=1\n[Files]\nItemName0=a\x8e\n";
    EXPECT_EQ(core::parseList(damaged).rows[0].path, "a\xEF\xBF\xBD");  // U+FFFD
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const core::LoadedList list = core::parseList(c.bytes);
        ASSERT_EQ(list.rows.size(), 1u);
        EXPECT_EQ(list.rows[0].path, c.path);
        // None of these inputs may be flagged unreadable.
        EXPECT_FALSE(list.unreadable);
    }
}

// Values with blanks or tabs at either edge are written in quotes, as is a value that already
// starts and ends with a quote. Other values are written as they are, and every one must read back
// unchanged.
TEST(ListFile, ValuesWithBlanksAtTheirEdgesGoInQuotesAndComeBackWhole) {
    struct Case {
        std::string value;
        std::string line;  // as the file holds it
    };
    const Case cases[] = {
        {"/t/a.bin ", "ItemName0=\"/t/a.bin \""},
        {" /t/a.bin", "ItemName0=\" /t/a.bin\""},
        {"\t/t/a\t", "ItemName0=\"\t/t/a\t\""},
        {"   ", "ItemName0=\"   \""},
        // A value in quotes of its own would lose them on reading: it gets a second pair.
        {"\"/t/q\"", "ItemName0=\"\"/t/q\"\""},
        {"\"", "ItemName0=\""},
        {"/t/\"inner\" quotes", "ItemName0=/t/\"inner\" quotes"},
        {"/t/plain name", "ItemName0=/t/plain name"},
        {"", "ItemName0="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Amount, unit and attributes also have edge blanks, so the round trip checks quoting in
        // every field, not only the path.
        const std::vector<FileEntry> rows = {{c.value, " 5", "M ", " A", true}};
        const std::string saved = core::formatList("", rows).value();
        // Searching with a line end on both sides ensures c.line is a whole line of the file.
        EXPECT_NE(saved.find(kLineEnd + c.line + kLineEnd), std::string::npos) << saved;
        EXPECT_EQ(core::parseList(saved).rows, rows) << saved;
    }
    // A hand-made quoted value reads without its quotes, as the Windows profile functions read it.
    const core::LoadedList quoted =
        core::parseList("[General]\nItemsAmount=1\n[Files]\nItemName0=\"/t/x\"\nItemSize0=\"\"\n");
    // Quotes are removed on reading, so ItemSize0="" gives an empty unit.
    EXPECT_EQ(quoted.rows[0].path, "/t/x");
    EXPECT_EQ(quoted.rows[0].unitLetter, "");
}

// A NUL ends its value and the rest of that line is dropped. A NUL inside a key name loses that
// key. Reading carries on at the next line, so ItemCheck2=0 still unchecks row 2.
TEST(ListFile, ANulEndsItsValueAndTheLinesAfterItAreStillRead) {
    const std::string text =
        "[General]\nItemsAmount=3\n[Files]\n"
        "ItemName0=/t/a\0.bin\nItemAmount0=5\0\0\0\n"
        "ItemName1=/t/b\nItemSize1=K\n"
        "Item\0Name2=/t/lost\nAttribute2=AR\0HS\r\nItemCheck2=0\n"s;
    const core::LoadedList list = core::parseList(text);
    // NUL bytes inside otherwise readable lines do not make the list unreadable.
    EXPECT_FALSE(list.unreadable);
    EXPECT_EQ(list.rows, (std::vector<FileEntry>{{"/t/a", "5", "", "", true},
                                                 {"/t/b", "", "K", "", true},
                                                 {"", "", "", "AR", false}}));
}

// A '\n', '\r' or NUL in any field makes formatList return nothing and unwritableRow name the row.
// Other control characters and bracketed text are written and must read back unchanged.
TEST(ListFile, AValueThatWouldBreakItsLineIsNeverWritten) {
    struct Case {
        const char* name;
        FileEntry row;
        bool written;
    };
    const Case cases[] = {
        {"a line break in the name", {"/t/x.bin\nItemAmount0=999", "1", "B", "", true}, false},
        {"a trailing line break", {"/t/y.bin\n", "1", "B", "", true}, false},
        {"a carriage return in the amount", {"/t/a", "1\r[Files]", "B", "", true}, false},
        {"a NUL in the unit", {"/t/a", "1", "B\0G"s, "", true}, false},
        {"a line break in the attributes", {"/t/a", "1", "B", "A\nS", true}, false},
        {"a section header without a line break", {"[Files]", "1", "B", "", true}, true},
        {"other control characters", {"/t/\x01\x1F\x7F\x0Bz", "1", "B", "", true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<FileEntry> rows = {{"/t/first", "2", "M", "A", false}, c.row};
        const std::optional<std::string> text = core::formatList("", rows);
        ASSERT_EQ(text.has_value(), c.written);
        // unwritableRow returns an empty string exactly when every row can be written.
        EXPECT_EQ(core::unwritableRow(rows).empty(), c.written);
        if (c.written) {
            EXPECT_EQ(core::parseList(*text).rows, rows) << *text;
            continue;
        }
        // Rows in the message count from 1, so the second row is "Row 2".
        EXPECT_EQ(core::unwritableRow(rows),
                  "Row 2 holds a line break or a NUL character, which the list file cannot hold");

        // Saving refuses the rows and leaves the list there as it was.
        test_support::TempFolder folder;
        const std::string path = folder.file("fillforge.ini");
        test_support::writeFile(path, kTwoRowExample);
        // saveListFile refuses the rows with the same message and must leave the existing file
        // byte for byte.
        const platform::MaybeError error = core::saveListFile(path, rows);
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->describe().find("Row 2 holds a line break"), std::string::npos);
        EXPECT_EQ(test_support::readFile(path), kTwoRowExample);
    }
}

// Content is unreadable when it has no section or key line, or has binary bytes beside them, and
// then it gets a notice. A zero-filled tail after real lines is accepted, and empty, blank or
// mark-only content counts as an empty list without a notice.
TEST(ListFile, ContentThatHoldsNothingReadableIsUnreadable) {
    struct Case {
        const char* name;
        std::string bytes;
        bool unreadable;
    };
    // Each byte is followed by a zero byte with no mark, which must not be taken for UTF-16.
    std::string utf16WithoutMark;
    for (char c : std::string("[General]\r\nItemsAmount=1\r\n")) {
        utf16WithoutMark += c;
        utf16WithoutMark += '\0';
    }
    const Case cases[] = {
        {"UTF-16LE without its mark", utf16WithoutMark, true},
        {"zero bytes", std::string(4096, '\0'), true},
        {"a list with a zero-filled tail", "[General]\nItemsAmount=0\n" + std::string(4096, '\0'),
         false},
        {"binary bytes around a section",
         "[General]\nItemsAmount=0\n\x01\x02\x03\x04\0\x05\x06\x07\x08\x7F\x1B\n"s, true},
        {"plain text", "my files\nare here\n", true},
        {"only a comment", "; the list\n", true},
        {"empty", "", false},
        {"blank lines", "\r\n  \n\t\n", false},
        {"only a mark", "\xEF\xBB\xBF", false},
        {"a key outside any section", "ItemsAmount=1\n", false},
        {"an empty section", "[Window]\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const core::LoadedList list = core::parseList(c.bytes);
        EXPECT_EQ(list.unreadable, c.unreadable);
        // A notice is given exactly when the content is unreadable.
        EXPECT_EQ(list.notice.empty(), !c.unreadable) << list.notice;
        // None of these cases holds a row, readable or not.
        EXPECT_TRUE(list.rows.empty());
    }
}

// Input mixing a lone '\n' with "\r\n" must come out with kLineEnd at the end of every line.
TEST(ListFile, EveryLineOfASavedListEndsAsTheSystemsLinesDo) {
    const std::string saved =
        core::formatList("; kept\n[Window]\r\nLeft=10\n", {{"C:\\t\\a.txt", "1", "B", "A", true}})
            .value();
    std::size_t lines = 0;
    for (std::size_t at = saved.find('\n'); at != std::string::npos;
         at = saved.find('\n', at + 1)) {
        ++lines;
        // Each '\n' must close a whole kLineEnd, so on Windows every '\n' must follow a '\r'.
        EXPECT_EQ(saved.compare(at + 1 - kLineEnd.size(), kLineEnd.size(), kLineEnd), 0)
            << "line " << lines << " of:\n"
            << saved;
    }
    // Keeps the loop from passing with too few lines to mean anything.
    EXPECT_GE(lines, 8u) << saved;
}

}  // namespace
