// The list file over several sessions: two windows at once on one list, and an unreadable list
// whose rows live on in a numbered file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <set>
#include <thread>

#include "core/list/list_file.h"
#include "core/list/list_session.h"
#include "platform/program_path.h"
#include "tests/support/child_process.h"
#include "tests/ui/list_window_process.h"
#include "tests/ui/window_fixture.h"
#include "ui/list_view_rows.h"

namespace ui_test {
namespace {

// The paths of rows.
std::vector<std::string> pathsOf(const std::vector<core::FileEntry>& rows) {
    std::vector<std::string> paths;
    for (const core::FileEntry& row : rows) paths.push_back(row.path);
    return paths;
}

// The texts in double quotes in a message, in order.
std::vector<std::string> quotedIn(const std::string& text) {
    std::vector<std::string> quoted;
    for (std::size_t open = text.find('"'); open != std::string::npos;) {
        const std::size_t close = text.find('"', open + 1);
        if (close == std::string::npos) break;
        quoted.push_back(text.substr(open + 1, close - open - 1));
        open = text.find('"', close + 1);
    }
    return quoted;
}

// Waits until the window has written its ready file; false when it ended first or took too long.
bool waitUntilReady(const std::string& readyFile, std::future<test_support::ChildResult>& window) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(readyFile)) {
        if (window.wait_for(std::chrono::milliseconds(5)) == std::future_status::ready ||
            std::chrono::steady_clock::now() > deadline)
            return false;
    }
    return true;
}

TEST(TwoWindows, TwoWindowsOnOneListNeverLoseEachOthersRows) {
    const platform::Result<std::string> self = platform::runningProgramPath();
    ASSERT_TRUE(self.ok());
    struct Case {
        const char* name;
        bool firstWindowAddsARow;
    };
    const Case cases[] = {{"both windows change the list", true},
                          {"only the window that closes first changes it", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::TempFolder folder;
        const std::string list = folder.file("fillforge.ini");
        ASSERT_FALSE(core::saveListFile(list, {{"/t/old.txt", "1", "B", "A", true}}));
        const auto start = [&](const std::string& name, const std::string& row) {
            const ListWindowRun run{folder.file("fillforge"), folder.file("config"), row,
                                    folder.path(), name};
            return std::async(std::launch::async, test_support::runChild,
                              listWindowArguments(self.value(), run), test_support::ChildOptions{});
        };
        // A reads the list, then B; B closes first, then A.
        std::future<test_support::ChildResult> a =
            start("A", c.firstWindowAddsARow ? "/t/a.txt" : "");
        ASSERT_TRUE(waitUntilReady(folder.file("A.ready"), a)) << a.get().errors;
        std::future<test_support::ChildResult> b = start("B", "/t/b.txt");
        ASSERT_TRUE(waitUntilReady(folder.file("B.ready"), b)) << b.get().errors;
        test_support::writeFile(folder.file("B.close"), "");
        const test_support::ChildResult closedFirst = b.get();
        test_support::writeFile(folder.file("A.close"), "");
        const test_support::ChildResult closedLast = a.get();

        EXPECT_EQ(closedFirst.exitStatus, 0) << closedFirst.errors;
        EXPECT_EQ(closedLast.exitStatus, 0) << closedLast.errors;
        EXPECT_EQ(closedFirst.output, "");
        EXPECT_EQ(pathsOf(core::loadListFile(list).rows),
                  (std::vector<std::string>{"/t/old.txt", "/t/b.txt"}));
        const std::string numbered = folder.file("fillforge2.ini");
        if (!c.firstWindowAddsARow) {
            EXPECT_EQ(closedLast.output, "") << "a window that changed nothing says nothing";
            EXPECT_FALSE(std::filesystem::exists(numbered));
            continue;
        }
        // Both rows survive, each in the file the message names for it.
        EXPECT_EQ(closedLast.output, core::listChangedMeanwhileText(numbered, list) + kMessageEnd);
        const std::vector<std::string> files = quotedIn(closedLast.output);
        ASSERT_EQ(files.size(), 2u) << closedLast.output;
        EXPECT_EQ(pathsOf(core::loadListFile(files[0]).rows),
                  (std::vector<std::string>{"/t/old.txt", "/t/a.txt"}));
        EXPECT_EQ(pathsOf(core::loadListFile(files[1]).rows),
                  (std::vector<std::string>{"/t/old.txt", "/t/b.txt"}));
    }
}

class ListSessionsTest : public WindowTest {
protected:
    void addRow(const std::string& path) {
        typeTarget(path);
        click(kAddToListButton);
    }

    // The names in the test's folder that are list files.
    std::set<std::string> listFiles() {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            if (name.ends_with(".ini")) names.insert(name);
        }
        return names;
    }
};

TEST_F(ListSessionsTest, AnUnreadableListsRowsComeBackAtEveryStartAndNoEmptyListIsMade) {
    window->close();  // the fixture's own window, on no list yet
    const std::string list = folder.file("fillforge.ini");
    const std::string numbered = folder.file("fillforge2.ini");
    const std::string binary(
        "\x7f"
        "ELF\x02\x01\x01\0\0\0\x01\x02\x03\x04\x05\x06",
        17);
    test_support::writeFile(list, binary);
    const std::string insteadNotice =
        "The file list holds nothing this program can read.\n\rIt is left as it is: the list "
        "saved in its stead, \"" +
        numbered + "\", is the list until it can be read again.\n\r" + list;

    // First start: nothing can be read; the rows added go to a numbered file.
    dialogs.shown.clear();
    openWindow(fixedDrive);
    addRow("/t/a.txt");
    window->close();
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].text, core::listSavedElsewhereText(numbered, list));

    // Second start: the numbered list is read, and says so; closing with no change makes nothing.
    dialogs.shown.clear();
    openWindow(fixedDrive);
    EXPECT_EQ(pathsOf(window->rows().rows()), (std::vector<std::string>{"/t/a.txt"}));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].type, core::MessageType::Warning);
    EXPECT_EQ(dialogs.shown[0].text, insteadNotice);
    window->close();
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(listFiles(), (std::set<std::string>{"fillforge.ini", "fillforge2.ini"}));

    // Third start: a row added is saved back to the same numbered file.
    dialogs.shown.clear();
    openWindow(fixedDrive);
    addRow("/t/b.txt");
    window->close();
    EXPECT_EQ(dialogs.shown.size(), 1u) << "only the notice at start";
    EXPECT_EQ(pathsOf(core::loadListFile(numbered).rows),
              (std::vector<std::string>{"/t/a.txt", "/t/b.txt"}));
    EXPECT_EQ(listFiles(), (std::set<std::string>{"fillforge.ini", "fillforge2.ini"}));
    EXPECT_EQ(test_support::readFile(list), binary);

    // Readable again, the original is the list once more.
    std::filesystem::remove(list);
    ASSERT_FALSE(core::saveListFile(list, {{"/t/own.txt", "1", "B", "", true}}));
    dialogs.shown.clear();
    openWindow(fixedDrive);
    EXPECT_EQ(pathsOf(window->rows().rows()), (std::vector<std::string>{"/t/own.txt"}));
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace ui_test
