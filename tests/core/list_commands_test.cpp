/*
 * Tests the list commands behind the file list: adding, duplicating, deleting and clearing rows,
 * loading a row back into its edit fields, and the row background, together with the numberedName
 * and parseAmount helpers they rely on. The commands run against an in-memory VectorFileList that
 * holds the rows and the selection, and RecordingDialogs, which records each message shown and
 * replies with a preset MessageAnswer. Tests therefore set the selection and the answer before a
 * call, then inspect the rows and the recorded dialogs. AppState carries HighlightIndex, which
 * adding and clearing reset to -1.
 */
#include "core/list/list_commands.h"

#include <gtest/gtest.h>

#include "core/common/amount_text.h"
#include "core/list/numbered_name.h"
#include "tests/support/recording_window.h"
#include "tests/support/vector_file_list.h"

namespace {

using core::FileEntry;
using core::MessageAnswer;
using Strings = std::vector<std::string>;

// The number goes before the last dot of the final path part only. "/t.d/file" gets it at the end
// because its dot is in a folder name, "/t/.hidden" gets it before the leading dot as
// "/t/2.hidden", and a path ending in a separator gets the bare number.
TEST(NumberedName, NumberGoesBeforeTheFinalExtension) {
    struct Case {
        const char* path;
        int number;
        const char* name;
    };
    const Case cases[] = {
        {"/t/log.txt", 0, "/t/log0.txt"},
        {"/t/data", 3, "/t/data3"},
        {"/t/arch.tar.gz", 0, "/t/arch.tar0.gz"},
        {"/t.d/file", 1, "/t.d/file1"},
        {"/t/.hidden", 2, "/t/2.hidden"},
        {"name.txt", 4, "name4.txt"},
        {"/t/", 5, "/t/5"},
        {"/t/x.", 0, "/t/x0."},
    };
    for (const Case& c : cases) EXPECT_EQ(core::numberedName(c.path, c.number), c.name);
}

// Leading blanks are allowed but trailing ones are not ("1 " fails). "0x" and "$" both mean
// hexadecimal, so "$10" is 16. One past INT64_MAX gives nullopt rather than wrapping.
TEST(AmountText, ReadsSignedDecimalAndHexadecimal) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> value;
    };
    const Case cases[] = {
        {"5", 5},
        {"-12", -12},
        {"  7", 7},
        {"0x1F", 31},
        {"$10", 16},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"12x", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1 ", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(core::parseAmount(c.text), c.value) << c.text;
}

class ListCommandsTest : public ::testing::Test {
protected:
    // Every helper row has amount "5", unit "K", attributes "AH" and is checked, so only the path
    // tells rows apart.
    FileEntry entry(const std::string& path) { return FileEntry{path, "5", "K", "AH", true}; }

    test_support::VectorFileList rows;
    test_support::RecordingDialogs dialogs;
    core::AppState state;
};

TEST_F(ListCommandsTest, AddingRefusesEmptyAndExistingCaptionsAndClearsTheHighlight) {
    rows.entries = {entry("/c/a.txt")};
    state.HighlightIndex = 0;

    // Captions are compared ignoring case, so "/C/A.TXT" clashes with "/c/a.txt". Even this
    // refused add resets the highlight to -1.
    EXPECT_FALSE(core::addEntry(rows, state, entry("/C/A.TXT")));
    EXPECT_EQ(state.HighlightIndex, -1);
    EXPECT_FALSE(core::addEntry(rows, state, entry("")));
    // entryFromFields stores the amount 12 as the text "12" and MiB as the unit letter "M", as the
    // check on the second row shows.
    const FileEntry fromFields =
        core::entryFromFields("/c/b.txt", 12, core::SizeUnit::MiB, core::choiceOfLetters("AHS"));
    EXPECT_TRUE(core::addEntry(rows, state, fromFields));

    EXPECT_EQ(rows.paths(), (Strings{"/c/a.txt", "/c/b.txt"}));
    EXPECT_EQ(rows.entries[1], (FileEntry{"/c/b.txt", "12", "M", "AHS", true}));
}

TEST_F(ListCommandsTest, DuplicatingCopiesTheRowExactlyAndSkipsListedNames) {
    FileEntry source{"/t/log.txt", "-3", "Q", "RS", false};
    rows.entries = {source, entry("/t/LOG2.txt")};
    rows.selection = {0};

    // The copies must come out as log0, log1, log3 and log4. Number 2 is skipped because
    // "/t/LOG2.txt" is already listed, even though its case differs.
    core::duplicateSelected(rows, dialogs, core::duplicateCountOfTag(0));

    EXPECT_EQ(rows.paths(), (Strings{"/t/log.txt", "/t/LOG2.txt", "/t/log0.txt", "/t/log1.txt",
                                     "/t/log3.txt", "/t/log4.txt"}));
    // Each copy must match the source in every field but the path, including the unusual "-3", "Q"
    // and the unchecked state.
    for (std::size_t i = 2; i < rows.entries.size(); ++i) {
        FileEntry expected = source;
        expected.path = rows.entries[i].path;
        EXPECT_EQ(rows.entries[i], expected);
    }
    core::duplicateSelected(rows, dialogs, 5);  // again: every name is listed now
    EXPECT_EQ(rows.rowCount(), 6);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ListCommandsTest, DuplicatingWarnsUnlessExactlyOneRowIsSelected) {
    rows.entries = {entry("/a"), entry("/b")};
    // Both an empty selection and a two-row selection must warn and leave the rows untouched.
    for (const std::vector<int>& selection : {std::vector<int>{}, std::vector<int>{0, 1}}) {
        rows.selection = selection;
        core::duplicateSelected(rows, dialogs, 5);
    }
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, "Choose just one file to duplicate");
    EXPECT_EQ(dialogs.shown[0].type, core::MessageType::Warning);
    EXPECT_EQ(rows.rowCount(), 2);
    // Tag 5 gives 50 copies and tag 6 gives none.
    EXPECT_EQ(core::duplicateCountOfTag(5), 50);
    EXPECT_EQ(core::duplicateCountOfTag(6), 0);
}

TEST_F(ListCommandsTest, DeletingRemovesExactlyTheSelectedRowsAfterYes) {
    // Two rows share a caption; only the selected second one may go.
    rows.entries = {entry("/same"), entry("/x"), entry("/SAME"), entry("/y"), entry("")};
    // Rows are removed by index, not by caption. So "/same" at index 0 stays, even though it
    // matches "/SAME" when case is ignored.
    rows.selection = {2, 4};

    // A No answer must leave all five rows.
    dialogs.answer = MessageAnswer::No;
    core::deleteSelected(rows, dialogs);
    EXPECT_EQ(rows.rowCount(), 5);

    dialogs.answer = MessageAnswer::Yes;
    core::deleteSelected(rows, dialogs);
    EXPECT_EQ(rows.paths(), (Strings{"/same", "/x", "/y"}));
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].text, "Delete File ??");
    EXPECT_EQ(dialogs.shown[1].buttons, core::MessageButtons::YesNo);

    rows.selection.clear();
    core::deleteSelected(rows, dialogs);  // nothing selected: not even asked
    EXPECT_EQ(dialogs.shown.size(), 2u);
}

TEST_F(ListCommandsTest, ClearingAllAsksAndAlwaysClearsTheHighlight) {
    rows.entries = {entry("/a"), entry("/b")};
    // The highlight is cleared whatever the answer, but the rows go only on Yes.
    for (MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        state.HighlightIndex = 1;
        dialogs.answer = answer;
        core::clearAll(rows, dialogs, state);
        EXPECT_EQ(state.HighlightIndex, -1);
        EXPECT_EQ(rows.rowCount(), answer == MessageAnswer::Yes ? 0 : 2);
    }
    EXPECT_EQ(dialogs.shown[0].text, "To Clear All Items ?");
    EXPECT_EQ(dialogs.shown[0].type, core::MessageType::Confirmation);
}

TEST_F(ListCommandsTest, FieldsOfARow) {
    // The unit letter is read ignoring case ("m" loads as MiB), and attribute letters match
    // regardless of their order.
    const core::FieldsOfEntry loaded = core::fieldsOfEntry(FileEntry{"/a", "7", "m", "SA", true});
    EXPECT_EQ(loaded.amount, 7);
    EXPECT_EQ(loaded.unit, core::SizeUnit::MiB);
    EXPECT_EQ(loaded.attributes, core::choiceOfLetters("AS"));

    // An unknown unit text loads no amount: taken for "Gb", the file would be far too large.
    const core::FieldsOfEntry unknown = core::fieldsOfEntry(FileEntry{"/u", "7", "x", "SA", true});
    EXPECT_EQ(unknown.path, "/u");
    EXPECT_FALSE(unknown.amount.has_value());
    EXPECT_NE(unknown.problem.find("The unit \"x\" of /u is none"), std::string::npos);

    // A size that is not a whole number also loads no amount but keeps the path. Its problem text
    // is checked word for word.
    const core::FieldsOfEntry bad = core::fieldsOfEntry(FileEntry{"/b", "12x", "K", "A", true});
    EXPECT_EQ(bad.path, "/b");
    EXPECT_FALSE(bad.amount.has_value());
    EXPECT_EQ(bad.problem, "The size \"12x\" of /b is not a whole number");
}

TEST(RowBackground, OnlyTheHighlightedIndexIsLightGreen) {
    using core::RowBackground;
    // rowBackground takes a row index and the highlight index. -1 means no highlight and gives
    // Default; the highlighted row gets Highlight, and the others get Window.
    EXPECT_EQ(core::rowBackground(0, -1), RowBackground::Default);
    EXPECT_EQ(core::rowBackground(2, 2), RowBackground::Highlight);
    EXPECT_EQ(core::rowBackground(1, 2), RowBackground::Window);
    EXPECT_EQ(core::kHighlightColour, 0xCCFFCCu);
}

}  // namespace
