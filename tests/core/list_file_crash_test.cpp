// A save killed at any moment leaves the old list or the new one, whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/list/list_file.h"
#include "tests/support/temp_folder.h"

namespace {

std::vector<core::FileEntry> listOf(int rows, const std::string& tag) {
    std::vector<core::FileEntry> list;
    for (int i = 0; i < rows; ++i)
        list.push_back({"/" + tag + "/file" + std::to_string(i) + std::string(200, 'x'), "1", "K",
                        "AH", true});
    return list;
}

TEST(ListFileCrash, AKilledSaveLeavesTheOldOrTheNewListWhole) {
    test_support::TempFolder folder;
    const std::string path = folder.file("fillforge.ini");
    const std::vector<core::FileEntry> small = listOf(3, "small");
    const std::vector<core::FileEntry> large = listOf(400, "large");
    ASSERT_FALSE(core::saveListFile(path, small));

    std::mt19937 random(1234);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    int kills = 0;
    for (int round = 0; round < 150; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves until killed; what a save answers does not matter here.
            for (int save = 0;; ++save) (void)core::saveListFile(path, save % 2 ? small : large);
        }
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        kills += WIFSIGNALED(status);

        const std::vector<core::FileEntry> rows = core::loadListFile(path).rows;
        ASSERT_TRUE(rows == small || rows == large) << "round " << round << ": " << rows.size();
    }
    EXPECT_EQ(kills, 150);
    std::cout << "[          ] " << kills << " saves killed, the list whole every time\n";

    // The next save clears what killed saves left behind, once they are old enough not to be
    // another instance's save in progress.
    int leftovers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        if (entry.path().filename().string().rfind("fillforge.ini.saving-", 0) != 0) continue;
        ++leftovers;
        const timeval old[2] = {{1000, 0}, {1000, 0}};
        ::utimes(entry.path().c_str(), old);
    }
    ASSERT_FALSE(core::saveListFile(path, small));
    int remaining = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        remaining += entry.path().filename().string() != "fillforge.ini";
    EXPECT_EQ(remaining, 0) << leftovers << " leftovers before";
}

}  // namespace
