// A program of one's own on a stick, its list beside it, that fills that stick: the real window
// as an ordinary user, its list on a small volume, ended by SIGTERM (logout, shutdown) while one
// of its boxes waits for an answer.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "core/list/list_file.h"
#include "platform/program_path.h"
#include "tests/support/as_user.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_volume.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/filled_drive_window_process.h"

namespace ui_test {
namespace {

TEST(ListOnTheFilledDrive, AFillLosesNoRowAndAStopSignalNeverWaitsOnABox) {
    const platform::Result<std::string> self = platform::runningProgramPath();
    ASSERT_TRUE(self.ok());
    const struct {
        const char* name;
        const char* rowBeforeFill;
        const char* rowAfterFill;
        std::vector<std::string> listAfter;
        int status;
        // What standard error says instead of a box, its lines; none for nothing.
        std::vector<std::string> errors;
    } cases[] = {
        {"a row added before the fill is saved before it",
         "/t/before.bin",
         "",
         {"/t/old.bin", "/t/before.bin"},
         0,
         {}},
        {"a row added on the full drive is told of on standard error",
         "",
         "/t/after.bin",
         {"/t/old.bin"},
         1,
         {"fillforge: The file list was not saved.\n", "No space left on device"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::ScratchVolume volume = test_support::ScratchVolume::tmpfs(4 << 20);
        if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
        const std::string workFolder =
            volume.mountPoint().substr(0, volume.mountPoint().rfind('/'));
        ASSERT_EQ(::chmod(workFolder.c_str(), 0755), 0);
        // The program's folder on the stick, the user's own, the list beside the program.
        const std::string programFolder = volume.mountPoint() + "/tools";
        ASSERT_EQ(::mkdir(programFolder.c_str(), 0755), 0);
        const std::string program = programFolder + "/fillforge";
        std::filesystem::copy_file("/bin/true", program);  // a stand-in: only its place counts
        const std::string list = programFolder + "/fillforge.ini";
        ASSERT_FALSE(core::saveListFile(list, {{"/t/old.bin", "1", "B", "A", true}}));
        for (const std::string& path : {programFolder, program, list})
            ASSERT_EQ(
                ::chown(path.c_str(), test_support::kOrdinaryUser, test_support::kOrdinaryGroup),
                0);
        test_support::TempFolder signals;
        ASSERT_EQ(::chmod(signals.path().c_str(), 0777), 0);

        const FilledDriveWindowRun run{program,        c.rowBeforeFill, programFolder + "/fill.bin",
                                       c.rowAfterFill, signals.path(),  "window"};
        test_support::ChildOptions options;
        options.inChild = [] {
            if (setgroups(0, nullptr) != 0 ||
                setresgid(test_support::kOrdinaryGroup, test_support::kOrdinaryGroup,
                          test_support::kOrdinaryGroup) != 0 ||
                setresuid(test_support::kOrdinaryUser, test_support::kOrdinaryUser,
                          test_support::kOrdinaryUser) != 0)
                _exit(126);
        };
        // SIGTERM once the box is up; a window that then still waits is ended after a minute.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        bool signalled = false;
        bool killed = false;
        options.whileRunning = [&](pid_t child) {
            if (!signalled && std::filesystem::exists(signals.file("window.box"))) {
                signalled = true;
                kill(child, SIGTERM);
            }
            if (std::chrono::steady_clock::now() < deadline) return true;
            killed = true;
            kill(child, SIGKILL);
            return false;
        };

        const test_support::ChildResult result =
            test_support::runChild(filledDriveWindowArguments(self.value(), run), options);

        EXPECT_TRUE(signalled) << "the box did not come up: " << result.errors;
        EXPECT_FALSE(killed) << "the window waited on a box after SIGTERM";
        EXPECT_EQ(result.endSignal, 0);
        EXPECT_EQ(result.exitStatus, c.status) << result.errors;
        if (c.errors.empty()) {
            EXPECT_EQ(result.errors.find("fillforge: "), std::string::npos) << result.errors;
        }
        for (const std::string& line : c.errors)
            EXPECT_NE(result.errors.find(line), std::string::npos) << result.errors;
        // The fill filled the drive, and the list beside the program is whole.
        EXPECT_GT(test_support::fileSize(programFolder + "/fill.bin"), 3 << 20);
        std::vector<std::string> saved;
        for (const core::FileEntry& row : core::loadListFile(list).rows) saved.push_back(row.path);
        EXPECT_EQ(saved, c.listAfter);
    }
}

}  // namespace
}  // namespace ui_test
