/*
 * Checks how the file list's load and save paths are chosen from the program's path and the
 * per-user configuration folder, on the real file system inside a temporary folder. A writable
 * program folder takes the list beside the program. A missing, unwritable or system-owned program
 * folder sends the list to the per-user folder. The tests also check the path-only test for system
 * program trees and the ownership test for a program folder.
 */
#include "core/list/list_location.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/as_user.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unwritable_folder.h"

namespace {

TEST(ListLocation, BesideTheProgramWhileItsFolderTakesTheFileOtherwiseThePerUserOne) {
    test_support::TempFolder folder;
    const std::string config = folder.file("config");
    const std::string program = folder.file("bin/fillforge");
    const std::string beside = folder.file("bin/fillforge.ini");
    const std::string perUser = config + "/fillforge.ini";
    // The folder has to exist for the program's folder to count as one that takes the file; the
    // program file itself is never made.
    std::filesystem::create_directory(folder.file("bin"));

    const core::ListLocation writable =
        core::chooseListLocation(platform::systemFileSystem(), program, config);
    EXPECT_EQ(writable.loadPath, beside);
    EXPECT_EQ(writable.savePath, beside);
    // A program whose folder does not exist falls back to the per-user list for both reading and
    // saving.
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
    // Case "a list beside the program", for example: the beside file exists and the per-user one
    // does not, so loading reads beside while saving still targets the per-user path.
    const Case cases[] = {
        {"no list yet", false, false, config, perUser, perUser},
        {"a list beside the program", true, false, config, beside, perUser},
        {"the user's own list", true, true, config, perUser, perUser},
        // Read, but never written beside the program.
        {"no configuration folder", true, false, "", beside, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are cleared at the start of each case so that a list left by an earlier case
        // cannot change which path is chosen.
        std::filesystem::remove(beside);
        std::filesystem::remove_all(config);
        if (c.besideExists) test_support::writeFile(beside, "[General]\n");
        if (c.perUserExists) {
            std::filesystem::create_directory(config);
            test_support::writeFile(perUser, "[General]\n");
        }
        // Made after the files are written, since the beside file is written inside the folder
        // this locks.
        test_support::UnwritableFolder lock(folder.file("bin"));
        // Some environments cannot make the folder unwritable, so the case is skipped rather than
        // run against a writable folder.
        if (!lock.locked()) GTEST_SKIP() << "the folder cannot be made unwritable here";
        const core::ListLocation location =
            core::chooseListLocation(platform::systemFileSystem(), program, c.configFolder);
        EXPECT_EQ(location.loadPath, c.loadPath);
        EXPECT_EQ(location.savePath, c.savePath);
    }
}

// The answer comes from the path text alone; nothing here exists on disk.
TEST(ListLocation, AProgramInASystemTreeIsTheSystemsWhereverTheTreeStands) {
    struct Case {
        const char* folder;
        bool systems;
    };
    const Case cases[] = {
        {"/usr/libexec/fillforge/", true},
        {"/usr/bin", true},
        {"/usr/local/bin/", true},
        {"/usr/lib/x86_64-linux-gnu/fillforge/", true},
        {"/opt/fillforge/", true},
        {"/snap/fillforge/12/bin/", true},
        {"/nix/store/abc-fillforge/bin/", true},
        // A package unpacked or staged elsewhere, an image mounted for a run.
        {"/tmp/unpacked/root/usr/libexec/fillforge/", true},
        {"/tmp/.mount_Fillforge/usr/bin/", true},
        {"/home/ann/build/", false},
        {"/home/ann/usr/", false},
        {"/home/usr/projects/bin/", false},
        {"/home/ann/opt/fillforge/", false},
        {"/work/fillforge/build/app/", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(core::inSystemProgramTree(c.folder), c.systems);
    }
}

TEST(ListLocation, AFolderAnotherUserOwnsIsTheSystemsEvenWhenWritable) {
    // Handing a folder to another user with chown needs root.
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
    test_support::TempFolder folder;
    const std::string bin = folder.file("bin");
    std::filesystem::create_directory(bin);
    // With owner_all only, root owns the folder and may write it, so it is not yet the system's.
    std::filesystem::permissions(bin, std::filesystem::perms::owner_all);
    const std::string config = folder.file("config");
    const std::string program = bin + "/fillforge";
    EXPECT_FALSE(core::programFolderIsSystems(platform::systemFileSystem(), bin));
    ASSERT_EQ(::chown(bin.c_str(), test_support::kOrdinaryUser, test_support::kOrdinaryGroup), 0);
    // Root can still write the folder, yet ownership by another user is enough to make it the
    // system's.
    EXPECT_TRUE(core::programFolderIsSystems(platform::systemFileSystem(), bin));
    const core::ListLocation location =
        core::chooseListLocation(platform::systemFileSystem(), program, config);
    // Because the folder is the system's, both saving and loading go to the per-user list even
    // though the folder is writable.
    EXPECT_EQ(location.savePath, config + "/fillforge.ini");
    EXPECT_EQ(location.loadPath, config + "/fillforge.ini");
}

}  // namespace
