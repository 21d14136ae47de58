#include "core/list_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

using core::FileEntry;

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

// The lines of a list file that are not blank: saving may put blank lines between sections.
std::vector<std::string> nonBlankLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        if (!line.empty()) lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

TEST(ListFile, TheTwoRowExampleLoadsAndSavesToTheSameContent) {
    const core::LoadedList list = core::parseList(kTwoRowExample);
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0], (FileEntry{"C:\\t\\log0.txt", "5", "M", "ARH", true}));
    EXPECT_EQ(list.rows[1], (FileEntry{"C:\\t\\log1.txt", "5", "M", "", false}));
    EXPECT_TRUE(list.notice.empty());
    EXPECT_EQ(nonBlankLines(core::formatList(kTwoRowExample, list.rows)),
              nonBlankLines(kTwoRowExample));
}

TEST(ListFile, RoundTripKeepsRowsInOrderAndLeavesNoStaleKeys) {
    const std::vector<FileEntry> three = {{"/a/one", "1", "B", "A", true},
                                          {"/a/two", "-2", "G", "", false},
                                          {"/a/thr\xC3\xA9\xC3\xA9", "3", "K", "RHS", true}};
    const std::string saved = core::formatList("", three);
    EXPECT_EQ(core::parseList(saved).rows, three);

    const std::string shorter = core::formatList(saved, {three[1]});
    EXPECT_EQ(core::parseList(shorter).rows, (std::vector<FileEntry>{three[1]}));
    EXPECT_EQ(shorter.find("ItemName1"), std::string::npos) << shorter;

    const std::string empty = core::formatList(saved, {});
    EXPECT_EQ(empty, "[General]\nItemsAmount=0\n");
}

TEST(ListFile, UnknownSectionsAndKeysAreKept) {
    const std::string text =
        "; made by hand\n[Window]\nLeft=10\n\n[General]\nTheme=dark\nItemsAmount=0\n";
    const std::string saved = core::formatList(text, {{"/x", "1", "B", "", true}});
    EXPECT_NE(saved.find("[Window]\nLeft=10"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Theme=dark"), std::string::npos) << saved;
    EXPECT_NE(saved.find("ItemsAmount=1"), std::string::npos) << saved;
    EXPECT_NE(saved.find("; made by hand"), std::string::npos) << saved;
}

TEST(ListFile, ReadingRulesForCountsChecksAndMissingKeys) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t rows;
        bool secondChecked;
    };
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
        {"CRLF", "[General]\r\nItemsAmount=2\r\n[Files]\r\nItemCheck1=0\r\n", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const core::LoadedList list = core::parseList(c.text);
        ASSERT_EQ(list.rows.size(), c.rows);
        if (c.rows >= 2) {
            EXPECT_EQ(list.rows[1].checked, c.secondChecked);
        }
    }
}

TEST(ListFile, MissingRowsLoadEmptyAndCheckedAndHugeCountsAreCut) {
    const core::LoadedList two =
        core::parseList("[General]\nItemsAmount=2\n[Files]\nItemName0=/a\nItemAmount0=4\n");
    ASSERT_EQ(two.rows.size(), 2u);
    EXPECT_EQ(two.rows[1], (FileEntry{"", "", "", "", true}));

    // A count far beyond the rows the file holds loads them and a bounded number of empty ones.
    struct Case {
        std::string text;
        std::size_t rows;
        std::string notice;
    };
    const Case cases[] = {
        {"[General]\nItemsAmount=2000000000\n", 1000,
         "The list names 2000000000 files; only the first 1000 were loaded"},
        {"[General]\nItemsAmount=0x7fffffff\n[Files]\nitemcheck4999=0\n", 6000,
         "The list names 2147483647 files; only the first 6000 were loaded"},
        {"[General]\nItemsAmount=1001\n", 1000,
         "The list names 1001 files; only the first 1000 were loaded"},
        {"[General]\nItemsAmount=1000\n", 1000, ""},
    };
    for (const Case& c : cases) {
        const core::LoadedList huge = core::parseList(c.text);
        EXPECT_EQ(huge.rows.size(), c.rows) << c.text;
        EXPECT_EQ(huge.notice, c.notice);
    }
}

TEST(ListFile, LongValuesAreCutAt2047Characters) {
    const std::string longName = "/" + std::string(3000, 'n');
    std::string twoByte;
    for (int i = 0; i < 2100; ++i) twoByte += "\xC3\xA9";
    const core::LoadedList list = core::parseList("[General]\nItemsAmount=2\n[Files]\nItemName0=" +
                                                  longName + "\nItemName1=" + twoByte + "\n");
    EXPECT_EQ(list.rows[0].path, longName.substr(0, 2047));
    EXPECT_EQ(list.rows[1].path, twoByte.substr(0, 2047 * 2));
}

TEST(ListFile, WindowsEncodingsAreRead) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::string ascii = "[General]\r\nItemsAmount=1\r\n[Files]\r\nItemName0=C:\\caf";
    std::string utf16 = "\xFF\xFE";
    for (char c : ascii + "\xE9\r\n") {
        utf16 += c;
        utf16 += '\0';
    }
    const Case cases[] = {
        {"Windows-1252", ascii + "\xE9\r\n"},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + ascii + "\xC3\xA9\r\n"},
        {"UTF-8", ascii + "\xC3\xA9\r\n"},
        {"UTF-16LE with mark", utf16},
    };
    const std::string damaged = "\xEF\xBB\xBF[General]\nItemsAmount=1\n[Files]\nItemName0=a\x8e\n";
    EXPECT_EQ(core::parseList(damaged).rows[0].path, "a\xEF\xBF\xBD");  // U+FFFD
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const core::LoadedList list = core::parseList(c.bytes);
        ASSERT_EQ(list.rows.size(), 1u);
        EXPECT_EQ(list.rows[0].path, "C:\\caf\xC3\xA9");
    }
}

TEST(ListFile, SavingReplacesTheFileWholeOrNotAtAll) {
    test_support::TempFolder folder;
    const std::string path = folder.file("fillforge.ini");
    EXPECT_TRUE(core::loadListFile(path).rows.empty());
    EXPECT_TRUE(core::loadListFile(path).notice.empty());

    ASSERT_FALSE(core::saveListFile(path, {{"/a", "1", "B", "A", true}}));
    EXPECT_EQ(core::loadListFile(path).rows.size(), 1u);

    // An unchangeable folder (root ignores permission bits, not the immutable flag).
    const std::string lock = "chattr +i '" + folder.path() + "' 2>/dev/null";
    if (std::system(lock.c_str()) != 0) GTEST_SKIP() << "chattr +i is not possible here";
    const platform::MaybeError error = core::saveListFile(path, {});
    std::system(("chattr -i '" + folder.path() + "'").c_str());

    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->describe().find(path), std::string::npos) << error->describe();
    EXPECT_EQ(core::loadListFile(path).rows.size(), 1u);
}

}  // namespace
