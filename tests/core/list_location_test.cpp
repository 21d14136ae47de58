#include "core/list_location.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/temp_folder.h"
#include "tests/support/unwritable_folder.h"

namespace {

TEST(ListLocation, BesideTheProgramWhileItsFolderTakesTheFileOtherwiseThePerUserOne) {
    test_support::TempFolder folder;
    const std::string config = folder.file("config");
    const std::string program = folder.file("bin/fillforge");
    const std::string beside = folder.file("bin/fillforge.ini");
    const std::string perUser = config + "/fillforge.ini";
    std::filesystem::create_directory(folder.file("bin"));

    const core::ListLocation writable =
        core::chooseListLocation(platform::systemFileSystem(), program, config);
    EXPECT_EQ(writable.loadPath, beside);
    EXPECT_EQ(writable.savePath, beside);
    const core::ListLocation gone = core::chooseListLocation(platform::systemFileSystem(),
                                                             folder.file("gone/fillforge"), config);
    EXPECT_EQ(gone.loadPath, config + "/fillforge.ini");
    EXPECT_EQ(gone.savePath, config + "/fillforge.ini");

    // An installed program's folder: a list an administrator left there is read only until the
    // user has a list of their own, and saves always go to the user's.
    struct Case {
        const char* name;
        bool besideExists;
        bool perUserExists;
        std::string configFolder;
        std::string loadPath;
        std::string savePath;
    };
    const Case cases[] = {
        {"no list yet", false, false, config, perUser, perUser},
        {"a list beside the program", true, false, config, beside, perUser},
        {"the user's own list", true, true, config, perUser, perUser},
        {"no configuration folder", true, false, "", beside, beside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(beside);
        std::filesystem::remove_all(config);
        if (c.besideExists) test_support::writeFile(beside, "[General]\n");
        if (c.perUserExists) {
            std::filesystem::create_directory(config);
            test_support::writeFile(perUser, "[General]\n");
        }
        test_support::UnwritableFolder lock(folder.file("bin"));
        if (!lock.locked()) GTEST_SKIP() << "the folder cannot be made unwritable here";
        const core::ListLocation location =
            core::chooseListLocation(platform::systemFileSystem(), program, c.configFolder);
        EXPECT_EQ(location.loadPath, c.loadPath);
        EXPECT_EQ(location.savePath, c.savePath);
    }
}

TEST(ListLocation, AnUnreadStartListIsNeverTheSaveTarget) {
    test_support::TempFolder folder;
    const std::string list = folder.file("fillforge.ini");
    const std::string perUser = folder.file("config/fillforge.ini");
    const core::ListLocation same{list, list};

    EXPECT_EQ(core::sessionSavePath(platform::systemFileSystem(), same, false), list);
    EXPECT_EQ(core::sessionSavePath(platform::systemFileSystem(), {list, perUser}, true), perUser);
    EXPECT_EQ(core::sessionSavePath(platform::systemFileSystem(), same, true),
              folder.file("fillforge2.ini"));
    // A numbered file already there (an earlier session's rows) is not replaced either.
    test_support::writeFile(folder.file("fillforge2.ini"), "[General]\n");
    EXPECT_EQ(core::sessionSavePath(platform::systemFileSystem(), same, true),
              folder.file("fillforge3.ini"));
}

}  // namespace
