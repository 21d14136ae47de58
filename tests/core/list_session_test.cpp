#include "core/list/list_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/list/list_file.h"
#include "tests/support/temp_folder.h"

namespace {

using core::FileEntry;
using test_support::namesIn;

FileEntry row(const std::string& path) { return {path, "1", "B", "A", true}; }

std::string listText(const std::vector<FileEntry>& rows) {
    return core::formatList("", rows).value();
}

// Gives path a modification time seconds from now, so that "newest" does not hang on how fast
// the test writes.
void touch(const std::string& path, int seconds) {
    std::filesystem::last_write_time(
        path, std::filesystem::file_time_type::clock::now() + std::chrono::seconds(seconds));
}

TEST(ListSession, CloseNeverReplacesWhatWasSavedMeanwhile) {
    // The list holds [mine] when the session reads it; before the close it is left so, changed
    // by another window, removed or made unreadable; the session's rows are changed or not.
    enum class Meanwhile { Nothing, OtherSaved, Removed, Unreadable };
    struct Case {
        const char* name;
        Meanwhile meanwhile;
        bool rowsChanged;
        std::vector<FileEntry> listAfter;      // what fillforge.ini reads as after the close
        std::vector<FileEntry> numberedAfter;  // fillforge2.ini; none when empty
        bool numbered;                         // fillforge2.ini is made
        bool note;
    };
    const std::vector<FileEntry> read = {row("/read")};
    const std::vector<FileEntry> mine = {row("/read"), row("/mine")};
    const std::vector<FileEntry> other = {row("/read"), row("/other")};
    const Case cases[] = {
        {"unchanged file, unchanged rows: saved as always",
         Meanwhile::Nothing,
         false,
         read,
         {},
         false,
         false},
        {"unchanged file, changed rows", Meanwhile::Nothing, true, mine, {}, false, false},
        {"another window saved, rows unchanged: its list is kept",
         Meanwhile::OtherSaved,
         false,
         other,
         {},
         false,
         false},
        {"another window saved, rows changed: both kept", Meanwhile::OtherSaved, true, other, mine,
         true, true},
        {"the list was removed, rows changed", Meanwhile::Removed, true, mine, {}, false, false},
        {"the list was removed, rows unchanged", Meanwhile::Removed, false, {}, {}, false, false},
        {"the list became unreadable, rows changed",
         Meanwhile::Unreadable,
         true,
         {},
         mine,
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::TempFolder folder;
        const std::string list = folder.file("fillforge.ini");
        const std::string numbered = folder.file("fillforge2.ini");
        test_support::writeFile(list, listText(read));
        core::StartList start = core::openListSession({list, list});
        ASSERT_EQ(start.rows, read);
        EXPECT_TRUE(start.notice.empty());

        const std::string binary("\x01\x02\0\x03\x04\x05", 6);
        if (c.meanwhile == Meanwhile::OtherSaved) test_support::writeFile(list, listText(other));
        if (c.meanwhile == Meanwhile::Removed) std::filesystem::remove(list);
        if (c.meanwhile == Meanwhile::Unreadable) test_support::writeFile(list, binary);
        const core::CloseOutcome outcome = core::saveListAtClose(
            platform::systemFileSystem(), start.session, c.rowsChanged ? mine : read);

        ASSERT_FALSE(outcome.error) << outcome.error->describe();
        if (c.meanwhile == Meanwhile::Unreadable) {
            EXPECT_EQ(test_support::readFile(list), binary);
        } else if (c.meanwhile == Meanwhile::Removed && !c.rowsChanged) {
            EXPECT_FALSE(std::filesystem::exists(list));
        } else {
            EXPECT_EQ(core::loadListFile(list).rows, c.listAfter);
        }
        EXPECT_EQ(std::filesystem::exists(numbered), c.numbered);
        if (c.numbered) {
            EXPECT_EQ(core::loadListFile(numbered).rows, c.numberedAfter);
        }
        if (c.note) {
            EXPECT_EQ(outcome.note, c.meanwhile == Meanwhile::Unreadable
                                        ? core::listChangedMeanwhileText(numbered, list)
                                        : "The file list was saved to \"" + numbered + "\".\n\r\"" +
                                              list +
                                              "\" was changed by another window or program after "
                                              "this window read it, and keeps what was saved "
                                              "there.");
        } else {
            EXPECT_EQ(outcome.note, "");
        }
    }
}

TEST(ListSession, ASessionThatSavedComparesWithWhatItSaved) {
    test_support::TempFolder folder;
    const std::string list = folder.file("fillforge.ini");
    core::StartList start = core::openListSession({list, list});
    EXPECT_TRUE(start.rows.empty());
    // The first save (a close during a run) makes the file; the second is this session's own.
    ASSERT_FALSE(
        core::saveListAtClose(platform::systemFileSystem(), start.session, {row("/first")}).error);
    const core::CloseOutcome again =
        core::saveListAtClose(platform::systemFileSystem(), start.session, {row("/second")});
    ASSERT_FALSE(again.error);
    EXPECT_EQ(again.note, "");
    EXPECT_EQ(core::loadListFile(list).rows, (std::vector<FileEntry>{row("/second")}));
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"fillforge.ini"}));
}

TEST(ListSession, ANumberedListStandsInForAnUnreadableOneUntilItReadsAgain) {
    test_support::TempFolder folder;
    const std::string list = folder.file("fillforge.ini");
    const std::string binary("\x01\x02\0\x03\x04\x05", 6);
    test_support::writeFile(list, binary);
    const auto start = [&] { return core::openListSession({list, list}); };
    const auto close = [&](core::StartList& session, const std::vector<FileEntry>& rows) {
        const core::CloseOutcome outcome =
            core::saveListAtClose(platform::systemFileSystem(), session.session, rows);
        EXPECT_FALSE(outcome.error);
        return outcome.note;
    };

    // First start: nothing to read; a close with no change makes no file.
    core::StartList first = start();
    EXPECT_TRUE(first.rows.empty());
    EXPECT_FALSE(first.complete);
    EXPECT_EQ(first.notice,
              "The file list holds nothing this program can read.\n\rIt is left as it is: this "
              "session's list will be saved to another file.");
    EXPECT_EQ(close(first, {}), "");
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"fillforge.ini"}));

    // Second start: rows added go to fillforge2.ini.
    core::StartList second = start();
    EXPECT_EQ(close(second, {row("/a")}),
              core::listSavedElsewhereText(folder.file("fillforge2.ini"), list));

    // Third start: fillforge2.ini is the list; a close with no change makes nothing new, one with
    // changes saves back to it.
    for (const std::vector<FileEntry>& rows :
         {std::vector<FileEntry>{row("/a")}, std::vector<FileEntry>{row("/a"), row("/b")}}) {
        core::StartList next = start();
        EXPECT_EQ(next.rows, (std::vector<FileEntry>{row("/a")}));
        EXPECT_TRUE(next.complete);
        EXPECT_EQ(next.notice,
                  "The file list holds nothing this program can read.\n\rIt is left "
                  "as it is: the list saved in its stead, \"" +
                      folder.file("fillforge2.ini") +
                      "\", is the list until it can be read again.");
        EXPECT_EQ(next.noticePath, list);
        EXPECT_EQ(next.session.readPath, folder.file("fillforge2.ini"));
        EXPECT_EQ(close(next, rows), "");
        EXPECT_EQ(core::loadListFile(folder.file("fillforge2.ini")).rows, rows);
        EXPECT_EQ(namesIn(folder.path()),
                  (std::set<std::string>{"fillforge.ini", "fillforge2.ini"}));
    }
    EXPECT_EQ(test_support::readFile(list), binary);

    // Readable again: the original is the list, and the numbered one is left alone.
    test_support::writeFile(list, listText({row("/original")}));
    core::StartList readable = start();
    EXPECT_EQ(readable.rows, (std::vector<FileEntry>{row("/original")}));
    EXPECT_TRUE(readable.notice.empty());
    EXPECT_EQ(close(readable, {row("/original"), row("/c")}), "");
    EXPECT_EQ(core::loadListFile(list).rows, (std::vector<FileEntry>{row("/original"), row("/c")}));
    EXPECT_EQ(core::loadListFile(folder.file("fillforge2.ini")).rows.size(), 2u);
}

TEST(ListSession, TheNewestNumberedListThatReadsIsTheOneTaken) {
    struct Numbered {
        const char* name;
        std::string content;
        int age;  // seconds before now
    };
    const std::string binary("\x01\x02\0\x03\x04\x05", 6);
    struct Case {
        const char* name;
        std::vector<Numbered> files;
        std::string taken;  // empty: none
    };
    const Case cases[] = {
        {"the newest, not the highest number",
         {{"fillforge2.ini", listText({row("/2")}), 10},
          {"fillforge3.ini", listText({row("/3")}), 20}},
         "fillforge2.ini"},
        {"of two as new, the higher number",
         {{"fillforge2.ini", listText({row("/2")}), 10},
          {"fillforge3.ini", listText({row("/3")}), 10}},
         "fillforge3.ini"},
        {"an unreadable newer one is passed over",
         {{"fillforge2.ini", listText({row("/2")}), 20}, {"fillforge3.ini", binary, 10}},
         "fillforge2.ini"},
        {"names a save never gives are not lists of this program",
         {{"fillforge1.ini", listText({row("/1")}), 10},
          {"fillforge02.ini", listText({row("/02")}), 10},
          {"fillforgeX.ini", listText({row("/x")}), 10},
          {"fillforge2.ini.saving-abcdef", listText({row("/s")}), 10},
          {"other2.ini", listText({row("/o")}), 10}},
         ""},
        // Windows compares names without case: there it is the same name; Linux tells them apart.
        {"a name in another case",
         {{"FillForge2.INI", listText({row("/c")}), 10}},
#ifdef _WIN32
         "fillforge2.ini"},
#else
         ""},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::TempFolder folder;
        const std::string list = folder.file("fillforge.ini");
        test_support::writeFile(list, binary);
        for (const Numbered& file : c.files) {
            test_support::writeFile(folder.file(file.name), file.content);
            touch(folder.file(file.name), -file.age);
        }
        const core::StartList start = core::openListSession({list, list});
        EXPECT_EQ(start.session.readPath, c.taken.empty() ? list : folder.file(c.taken));
        EXPECT_EQ(start.session.savePath, c.taken.empty() ? "" : folder.file(c.taken));
    }
}

TEST(ListSession, WithNowhereToSaveAChangedListIsReportedAndAnUnchangedOneIsNot) {
    test_support::TempFolder folder;
    const std::string beside = folder.file("fillforge.ini");
    test_support::writeFile(beside, listText({row("/admin")}));
    core::StartList start = core::openListSession({beside, ""});
    EXPECT_EQ(start.rows, (std::vector<FileEntry>{row("/admin")}));
    EXPECT_FALSE(
        core::saveListAtClose(platform::systemFileSystem(), start.session, start.rows).error);
    const core::CloseOutcome changed =
        core::saveListAtClose(platform::systemFileSystem(), start.session, {});
    ASSERT_TRUE(changed.error);
    EXPECT_NE(changed.error->describe().find(beside), std::string::npos);
    EXPECT_EQ(core::loadListFile(beside).rows, (std::vector<FileEntry>{row("/admin")}));
}

// A list holding a row the session could not load is left as it is: unchanged, nothing is
// saved; changed, the rows go to a numbered file beside it and the note says why.
TEST(ListSession, AListLoadedInPartIsNeverSavedOver) {
    test_support::TempFolder folder;
    const std::string list = folder.file("fillforge.ini");
    const std::string text = "[General]\nItemsAmount=2\n[Files]\nItemName0=/a\nItemName1=/" +
                             std::string(core::kLongestValue, 'b') + "\n";
    test_support::writeFile(list, text);
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed" : "unchanged");
        core::StartList start = core::openListSession({list, list});
        ASSERT_EQ(start.rows.size(), 1u);
        EXPECT_FALSE(start.complete);
        EXPECT_NE(start.notice.find("a changed list is saved to another file at Close"),
                  std::string::npos)
            << start.notice;
        std::vector<FileEntry> rows = start.rows;
        if (changed) rows.push_back(row("/new"));
        const core::CloseOutcome outcome =
            core::saveListAtClose(platform::systemFileSystem(), start.session, rows);
        EXPECT_FALSE(outcome.error);
        EXPECT_EQ(test_support::readFile(list), text);
        const std::string numbered = folder.file("fillforge2.ini");
        if (!changed) {
            EXPECT_TRUE(outcome.note.empty());
            EXPECT_FALSE(std::filesystem::exists(numbered));
            continue;
        }
        EXPECT_EQ(outcome.note, core::listLoadedInPartSavedText(numbered, list));
        EXPECT_EQ(core::loadListFile(numbered).rows, rows);
    }
}

}  // namespace
