// On Windows a program installed in Program Files lies in the system's program tree: its list goes
// to the user's own folder, and its help is trusted, whoever owns the folder under Wine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/list/list_location.h"
#include "platform/user_folders.h"

namespace {

TEST(ProgramFiles, TheSystemsProgramFoldersAndWhatLiesUnderThemAreTheSystemsProgramTree) {
    const std::vector<std::string> folders = platform::systemProgramFolders();
    ASSERT_FALSE(folders.empty());
    const std::string programs = folders.front();  // C:\Program Files, as the system names it
    const struct {
        std::string folder;
        bool systems;
    } cases[] = {
        {programs, true},
        {programs + "\\Fillforge", true},
        {programs + "\\Fillforge\\", true},
        {programs + "/Fillforge", true},
        {"c" + programs.substr(1) + "\\FILLFORGE", true},
        {programs + " Extra\\Fillforge", false},
        {"C:\\Users\\somebody\\Fillforge", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(core::inSystemProgramTree(c.folder), c.systems);
    }
}

}  // namespace
