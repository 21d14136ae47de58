// Whatever goes wrong, through the real window: every file-layer call of a small run failed in
// turn, real faults on real volumes, and bad input in the fields and in the list file.
#include <sys/stat.h>

#include <QRadioButton>
#include <QTreeWidget>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <random>

#include "core/list/list_file.h"
#include "tests/support/recording_file_system.h"
#include "tests/support/scratch_volume.h"
#include "tests/ui/control_names.h"
#include "tests/ui/window_fixture.h"
#include "ui/list_view_rows.h"

namespace ui_test {
namespace {

using Call = test_support::RecordingFileSystem::Call;
using test_support::fileSize;
using test_support::readFile;

class ReliabilityTest : public WindowTest {
protected:
    void SetUp() override {}

    // A fresh window over a fresh recording file layer, with two rows in its list.
    void openRecordedWindow() {
        recording = std::make_unique<test_support::RecordingFileSystem>();
        files = recording.get();
        openWindow(fixedDrive);
        window->rows().setRows(listRows);
    }

    // Types a definition for Create File: amount in bytes.
    void defineFile(const std::string& path, const char* amount) {
        // Set at once: typing a 10,000-character path key by key takes seconds.
        control<QLineEdit>(kFileNameField)->setText(QString::fromStdString(path));
        typeSize(QString::fromLatin1(amount));
        control<QRadioButton>(kBytesUnit)->click();
    }

    std::unique_ptr<test_support::RecordingFileSystem> recording;
    std::vector<core::FileEntry> listRows = {
        {folder.file("row0"), "1100", "B", "A", true},
        {folder.file("row1"), "2", "K", "RH", true},
    };
};

// An old file at path for a run to replace, writable: a run before may have left it read-only,
// and where the old file cannot be removed, only a writable one is rewritten in place (nothing
// but its removal is tried on the old file).
void writeOldFile(const std::string& path) {
    ::chmod(path.c_str(), 0644);  // nothing there yet is fine
    test_support::writeFile(path, "old");
}

// True for the attribute call that resets an old file before its removal, which only a system
// that cannot remove a read-only file makes (Windows); then every file has two.
bool oldFileReset(Call call, int occurrence) {
    return call == Call::SetAttributes && platform::removalNeedsWritableFile() &&
           occurrence % 2 == 1;
}

// The calls that change nothing the user sees when they fail: the old file's attribute reset
// and its deletion (the rewrite truncates it instead).
bool failureIsHarmless(Call call, int occurrence) {
    return call == Call::Delete || oldFileReset(call, occurrence);
}

// The new file's own attribute step: the file is complete, so its failure is a warning.
bool failureIsWarning(Call call, int occurrence) {
    return call == Call::SetAttributes && !oldFileReset(call, occurrence);
}

TEST_F(ReliabilityTest, EveryFailedFileCallIsSurvivedAndReported) {
    struct Command {
        const char* name;
        std::function<void()> run;
        std::vector<std::string> paths;
    };
    const std::string single = folder.file("single");
    const Command commands[] = {
        {"Create File",
         [&] {
             defineFile(single, "2148");
             click(kCreateFileButton);
         },
         {single}},
        {"Create File(s)",
         [&] { click(kCreateFilesButton); },
         {listRows[0].path, listRows[1].path}},
    };
    int faults = 0;
    for (const Command& command : commands) {
        // A clean run first, to learn its calls.
        for (const std::string& path : command.paths) writeOldFile(path);
        dialogs.shown.clear();
        openRecordedWindow();
        command.run();
        ASSERT_TRUE(dialogs.shown.empty()) << dialogs.shown[0].text;
        const std::vector<Call> calls = recording->calls();
        std::vector<std::string> made;
        for (const std::string& path : command.paths) made.push_back(readFile(path));

        std::map<Call, int> seen;
        for (Call call : calls) {
            const int occurrence = ++seen[call];
            if (call == Call::Exists) continue;  // a yes/no answer cannot fail
            SCOPED_TRACE(std::string(command.name) + ": call kind " +
                         std::to_string(static_cast<int>(call)) + " #" +
                         std::to_string(occurrence));
            for (const std::string& path : command.paths) writeOldFile(path);
            dialogs.shown.clear();
            openRecordedWindow();
            recording->failCall(call, occurrence, platform::OsError::Kind::Other);

            command.run();
            ++faults;

            EXPECT_TRUE(recording->openHandles().empty());
            EXPECT_TRUE(idle());
            EXPECT_EQ(window->rows().rows(), listRows);
            if (failureIsHarmless(call, occurrence)) {
                EXPECT_TRUE(dialogs.shown.empty());
                for (std::size_t i = 0; i < made.size(); ++i)
                    EXPECT_EQ(readFile(command.paths[i]), made[i]);
            } else {
                ASSERT_EQ(dialogs.shown.size(), 1u);
                EXPECT_EQ(dialogs.shown[0].type, failureIsWarning(call, occurrence)
                                                     ? core::MessageType::Warning
                                                     : core::MessageType::Error);
                EXPECT_NE(dialogs.shown[0].text.find("Input/output error"), std::string::npos)
                    << dialogs.shown[0].text;
            }
        }
    }
    std::cout << "[          ] " << faults << " injected faults survived\n";
}

TEST_F(ReliabilityTest, RealFaultsOnRealVolumesAndPaths) {
    openWindow(fixedDrive);
    test_support::ScratchVolume volume = test_support::ScratchVolume::tmpfs(1 << 20);

    struct Case {
        const char* name;
        std::string path;
        std::string reason;
    };
    std::vector<Case> cases = {
        {"missing folder", folder.file("no/such/file"), "No such file or directory"},
        {"a folder", folder.path(), "is a directory, not a file"},
        {"a very long name", folder.file(std::string(10000, 'n')), "File name too long"},
    };
    if (volume.ready()) cases.push_back({"disk full", volume.mountPoint() + "/big", "No space"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.shown.clear();
        defineFile(c.path, "4194304");
        click(kCreateFileButton);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_NE(dialogs.shown[0].text.find(c.reason), std::string::npos) << dialogs.shown[0].text;
        EXPECT_TRUE(idle());
    }
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    // The space is reserved before the first block: a file that cannot fit is not begun at all.
    EXPECT_EQ(fileSize(volume.mountPoint() + "/big"), -1);

    // The same volume mounted read-only.
    ASSERT_EQ(std::system(("mount -o remount,ro '" + volume.mountPoint() + "'").c_str()), 0);
    dialogs.shown.clear();
    defineFile(volume.mountPoint() + "/other", "10");
    click(kCreateFileButton);
    std::system(("mount -o remount,rw '" + volume.mountPoint() + "'").c_str());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find("Read-only file system"), std::string::npos)
        << dialogs.shown[0].text;
    EXPECT_TRUE(idle());
}

TEST_F(ReliabilityTest, BadInputInTheFields) {
    openWindow(fixedDrive);
    struct Case {
        const char* name;
        std::string path;
        const char* amount;
        const char* unitButton;
        QString fill;
        std::string message;  // the start of the one message, empty for none
        long long size;       // of the file afterwards, -1 for none
    };
    // A slip in the free-space check would write the largest amount: the file goes to a volume
    // of a few MiB, and that case is left out where none can be mounted.
    const test_support::ScratchVolume volume = test_support::ScratchVolume::tmpfs(4 << 20);
    const std::string path = (volume.ready() ? volume.mountPoint() : folder.path()) + "/bad";
    const Case cases[] = {
        {"empty path", "", "5", kBytesUnit, "A", "", -1},
        {"path ending in a separator", folder.path() + "/", "5", kBytesUnit, "A", "", -1},
        {"largest amount in bytes", path, "9223372036854775807", kBytesUnit, "A",
         "No space on disk", -1},
        {"largest amount in KiB", path, "9223372036854775807", kKbUnit, "A",
         "File size out of range", -1},
        {"just past in KiB", path, "9007199254740992", kKbUnit, "A", "File size out of range", -1},
        {"just past in MiB", path, "8796093022208", kMbUnit, "A", "File size out of range", -1},
        {"just past in GiB", path, "8589934592", kGbUnit, "A", "File size out of range", -1},
        {"negative typed", path, "-5", kKbUnit, "A", "", 0},
        {"empty fill", path, "5", kBytesUnit, "", "Fill Char is empty", -1},
        {"fill without one byte", path, "5", kBytesUnit, QStringLiteral("\u20ac"),
         "Fill Char U+20AC", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!volume.ready() && c.message == "No space on disk") {
            std::cout << "[  SKIPPED ] " << c.name << ": " << volume.skipReason() << "\n";
            continue;
        }
        std::remove(path.c_str());
        dialogs.shown.clear();
        defineFile(c.path, "1");
        // The amount arrives at once, as a paste does.
        auto* sizeEdit = control<gui::Int64SpinBox>(kFileSizeField)->findChild<QLineEdit*>();
        sizeEdit->selectAll();
        sizeEdit->insert(QString::fromLatin1(c.amount));
        control<QRadioButton>(c.unitButton)->click();
        control<QLineEdit>(kFillCharField)->setText(c.fill);
        click(kCreateFileButton);
        if (c.message.empty()) {
            EXPECT_TRUE(dialogs.shown.empty());
        } else {
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(dialogs.shown[0].text.rfind(c.message, 0), 0u) << dialogs.shown[0].text;
        }
        EXPECT_EQ(fileSize(path), c.size);
        EXPECT_TRUE(idle());
    }
}

TEST_F(ReliabilityTest, BadListFilesLoad) {
    struct Case {
        const char* name;
        std::string content;
        std::size_t rows;
        bool notice;
        bool leftAlone = false;  // read as nothing, so never replaced
    };
    std::string garbage;
    std::mt19937 random(99);
    for (int i = 0; i < 100000; ++i) garbage += static_cast<char>(random());
    const std::string general = "[General]\nItemsAmount=";
    const Case cases[] = {
        {"garbage bytes", garbage, 0, true, true},
        // Longer than any path: not loaded, and the file is left as it is.
        {"a 10 MB line", general + "1\n[Files]\nItemName0=" + std::string(10 << 20, 'x') + "\n", 0,
         true, true},
        {"duplicate keys", general + "1\n[Files]\nItemName0=/first\nItemName0=/second\n", 1, false},
        {"count -1", general + "-1\n", 0, false},
        {"count 0x7fffffff", general + "0x7fffffff\n", 1000, true},
        {"count 2000000000", general + "2000000000\n", 1000, true},
        {"a 10,000-character caption",
         general + "1\n[Files]\nItemName0=/" + std::string(10000, 'c') + "\n", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::writeFile(folder.file("fillforge.ini"), c.content);
        dialogs.shown.clear();
        openWindow(fixedDrive);
        const std::vector<core::FileEntry> rows = window->rows().rows();
        ASSERT_EQ(rows.size(), c.rows);
        for (const core::FileEntry& row : rows) EXPECT_LE(row.path.size(), core::kLongestValue);
        if (std::string(c.name) == "duplicate keys") {
            EXPECT_EQ(rows[0].path, "/first");
        }
        EXPECT_EQ(dialogs.shown.size(), c.notice ? 1u : 0u);
        window->close();
        if (c.leftAlone) {
            EXPECT_EQ(test_support::readFile(folder.file("fillforge.ini")), c.content);
        } else {
            EXPECT_EQ(core::loadListFile(folder.file("fillforge.ini")).rows, rows);
        }
    }
}

}  // namespace
}  // namespace ui_test
