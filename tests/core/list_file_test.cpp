// Saving and loading list files on a Linux file system.
#include "core/list_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "tests/support/scratch_volume.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unwritable_folder.h"

namespace {

using core::FileEntry;
using test_support::namesIn;
using namespace std::string_literals;

// A missing file loads as no rows and no notice. A save into a folder made unwritable must fail,
// name the path in its error, and leave the saved row loadable.
TEST(ListFile, SavingReplacesTheFileWholeOrNotAtAll) {
    test_support::TempFolder folder;
    const std::string path = folder.file("fillforge.ini");
    EXPECT_TRUE(core::loadListFile(path).rows.empty());
    EXPECT_TRUE(core::loadListFile(path).notice.empty());

    ASSERT_FALSE(core::saveListFile(path, {{"/a", "1", "B", "A", true}}));
    EXPECT_EQ(core::loadListFile(path).rows.size(), 1u);

    test_support::UnwritableFolder lock(folder.path());
    // When the folder cannot lose its write permission, the failing save cannot be produced, so
    // the test is skipped.
    if (!lock.locked()) GTEST_SKIP() << "the folder cannot be made unwritable here";
    const platform::MaybeError error = core::saveListFile(path, {});
    // The unlock comes before any ASSERT that could return early.
    lock.unlock();

    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->describe().find(path), std::string::npos) << error->describe();
    EXPECT_EQ(core::loadListFile(path).rows.size(), 1u);
}

// Only the count and the [Files] rows change: "[Window]", "Left=10" and "Theme=dark" stay, and the
// old row's "/old" is gone.
TEST(ListFile, SavingOntoAFileKeepsItsOtherSectionsAndKeys) {
    test_support::TempFolder folder;
    const std::string path = folder.file("fillforge.ini");
    test_support::writeFile(path,
                            "[Window]\nLeft=10\n[General]\nTheme=dark\nItemsAmount=1\n"
                            "[Files]\nItemName0=/old\n");
    ASSERT_FALSE(core::saveListFile(path, {{"/new", "1", "B", "", true}}));

    const std::string saved = test_support::readFile(path);
    EXPECT_NE(saved.find("[Window]\nLeft=10\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Theme=dark\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("/old"), std::string::npos) << saved;
    EXPECT_EQ(core::loadListFile(path).rows,
              (std::vector<FileEntry>{{"/new", "1", "B", "", true}}));
}

// Each case makes a list the loader cannot read. Loading must flag it unreadable with a notice.
// Saving over it must fail without replacing it: same inode, same mode, and no other name left in
// the folder.
TEST(ListFile, AListThatCannotBeReadIsNeverReplaced) {
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> make;  // false when it cannot be made here
    };
    const Case cases[] = {
        {"content in no known form",
         [](const std::string& path) {
             // The length 8 is passed so that the embedded NUL bytes stay in the string.
             test_support::writeFile(path, std::string("[\0G\0e\0n\0", 8));
             return true;
         }},
        {"no read permission",
         [](const std::string& path) {
             test_support::writeFile(path, "[General]\nItemsAmount=0\n");
             // Mode 0200 lets the owner write but not read. Root could read it anyway, so the case
             // reports it cannot be made when running as root.
             return ::geteuid() != 0 && ::chmod(path.c_str(), 0200) == 0;
         }},
        {"a folder", [](const std::string& path) { return ::mkdir(path.c_str(), 0755) == 0; }},
        {"a FIFO", [](const std::string& path) { return ::mkfifo(path.c_str(), 0644) == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::TempFolder folder;
        const std::string path = folder.file("fillforge.ini");
        // Cases that cannot be made are reported on the console and skipped rather than failed.
        if (!c.make(path)) {
            std::cout << "[          ] " << c.name << ": cannot be made by this user\n";
            continue;
        }
        struct stat before {};
        ::lstat(path.c_str(), &before);

        const core::LoadedList loaded = core::loadListFile(path);
        EXPECT_TRUE(loaded.unreadable);
        EXPECT_NE(loaded.notice.find("It is left as it is"), std::string::npos) << loaded.notice;

        const platform::MaybeError error = core::saveListFile(path, {{"/a", "1", "B", "", true}});
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->describe().find(path), std::string::npos) << error->describe();
        struct stat after {};
        ::lstat(path.c_str(), &after);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        // A temporary file left by the refused save would appear here as a second name.
        EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"fillforge.ini"}));
        ::chmod(path.c_str(), 0600);
    }
}

// A save through a symbolic link, whether absolute, relative, a chain or dangling, must write the
// file the link leads to. Every link must stay a link with its target unchanged.
TEST(ListFile, AListThatIsALinkIsSavedIntoTheFileItLeadsTo) {
    test_support::TempFolder folder;
    std::filesystem::create_directories(folder.file("real/sub"));
    std::filesystem::create_directory(folder.file("links"));
    const std::vector<FileEntry> rows = {{"/t/a", "1", "K", "A", true}};
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;  // link, what it holds
        std::string destination;
        bool destinationExists;
    };
    const Case cases[] = {
        {"absolute", {{"links/a.ini", folder.file("real/a.ini")}}, "real/a.ini", true},
        {"relative", {{"links/b.ini", "../real/sub/b.ini"}}, "real/sub/b.ini", true},
        {"a chain of two",
         {{"links/c.ini", "c2.ini"}, {"links/c2.ini", "../real/c.ini"}},
         "real/c.ini",
         true},
        {"dangling", {{"links/d.ini", "../real/d.ini"}}, "real/d.ini", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string destination = folder.file(c.destination);
        if (c.destinationExists) {
            // An existing destination gets a key outside the rows and mode 0640, and the save must
            // keep both.
            test_support::writeFile(destination, "[Window]\nLeft=3\n");
            ::chmod(destination.c_str(), 0640);
        }
        for (const auto& [link, target] : c.links)
            std::filesystem::create_symlink(target, folder.file(link));
        const std::string list = folder.file(c.links.front().first);

        ASSERT_FALSE(core::saveListFile(list, rows));
        for (const auto& [link, target] : c.links) {
            EXPECT_TRUE(std::filesystem::is_symlink(folder.file(link))) << link;
            EXPECT_EQ(std::filesystem::read_symlink(folder.file(link)).string(), target);
        }
        EXPECT_EQ(core::loadListFile(destination).rows, rows);
        if (c.destinationExists) {
            EXPECT_NE(test_support::readFile(destination).find("Left=3"), std::string::npos);
            struct stat info {};
            ::stat(destination.c_str(), &info);
            EXPECT_EQ(info.st_mode & 07777, 0640u);
        }
        // No temporary ".saving-" file may remain beside the destination.
        for (const std::string& name : namesIn(folder.file("real")))
            EXPECT_EQ(name.find(".saving-"), std::string::npos) << name;
    }

    // A link to something that is not a regular file leaves it and the link alone.
    const std::string toFolder = folder.file("links/folder.ini");
    // A link to a folder must make the save fail and leave both the folder and the link as they
    // were.
    std::filesystem::create_symlink(folder.file("real/sub"), toFolder);
    const platform::MaybeError error = core::saveListFile(toFolder, rows);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("real/sub")));
    EXPECT_TRUE(std::filesystem::is_symlink(toFolder));
}

// On a nearly full tmpfs and on a nearly full ext4 image, a save that runs out of space must
// report Kind::Full. It must leave the old list byte for byte and leave no temporary file behind.
TEST(ListFile, ASaveThatRunsOutOfSpaceLeavesTheOldListAndNoTemporaryFile) {
    struct Case {
        const char* name;
        std::function<test_support::ScratchVolume()> make;
    };
    const Case cases[] = {
        {"tmpfs", [] { return test_support::ScratchVolume::tmpfs(256 * 1024); }},
        {"ext4", [] { return test_support::ScratchVolume::ext4Image(8 << 20, "FFLIST"); }},
    };
    std::vector<FileEntry> large;
    for (int i = 0; i < 2000; ++i)
        large.push_back(
            {"/t/file" + std::to_string(i) + std::string(100, 'x'), "1", "K", "A", true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::ScratchVolume volume = c.make();
        // A volume that cannot be prepared skips the test with the reason ScratchVolume gives.
        if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
        const std::string path = volume.mountPoint() + "/fillforge.ini";
        const std::vector<FileEntry> old = {{"/t/old", "5", "M", "", false}};
        ASSERT_FALSE(core::saveListFile(path, old));
        const std::string oldText = test_support::readFile(path);

        // Fill the volume, leaving less room than the new list needs (a few blocks).
        {
            // Writing 4096-byte blocks until a write fails fills the volume.
            std::ofstream filler(volume.mountPoint() + "/filler", std::ios::binary);
            const std::string block(4096, 'f');
            while (filler.write(block.data(), block.size())) {
            }
        }
        // Shrinking the filler frees 8192 bytes, less than 2000 rows of over 100 characters each
        // need.
        std::filesystem::resize_file(
            volume.mountPoint() + "/filler",
            std::filesystem::file_size(volume.mountPoint() + "/filler") - 8192);

        const platform::MaybeError error = core::saveListFile(path, large);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->kind, platform::OsError::Kind::Full) << error->describe();
        EXPECT_EQ(test_support::readFile(path), oldText);
        std::set<std::string> names = namesIn(volume.mountPoint());
        names.erase("lost+found");  // ext4's own
        // Only the list and the filler may remain.
        EXPECT_EQ(names, (std::set<std::string>{"fillforge.ini", "filler"}));
    }
}

}  // namespace
