// The file layer on Windows, on real files: devices and folders are refused, attributes are set
// on the open file and read back, paths past MAX_PATH work, a list is saved whole.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/file_attributes.h"
#include "platform/file_system.h"
#include "platform/whole_file.h"
#include "tests/support/file_inspection.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::EntryKind;
using platform::OsError;

// Every test goes through the process's single system file layer, so each runs on real files in a
// fresh TempFolder.
platform::FileSystem& files() { return platform::systemFileSystem(); }

TEST(Win32FileSystem, DeviceNamesAndFoldersAreRefusedAndNothingIsMade) {
    test_support::TempFolder folder;
    const std::string inFolder = folder.path() + "\\NUL";
    // Also volumes and devices named under \\?\ and \\.\, which open the raw disk.
    for (const std::string& path :
         {std::string("NUL"), std::string("CON"), inFolder, std::string("COM1"),
          std::string("\\\\?\\C:"), std::string("\\\\.\\C:"),
          std::string("\\\\?\\GLOBALROOT\\Device\\Harddisk0\\Partition1"),
          std::string("\\\\?\\Volume{00000000-0000-0000-0000-000000000000}")}) {
        // Each failure is reported with the path that caused it.
        SCOPED_TRACE(path);
        const auto created = files().createNew(path);
        // Stops this path at once, since error() below is only meaningful on a failed result.
        ASSERT_FALSE(created.ok());
        EXPECT_EQ(created.error().kind, OsError::Kind::NotAFile) << created.error().describe();
        const auto rewritten = files().openForRewrite(path);
        ASSERT_FALSE(rewritten.ok());
        EXPECT_EQ(rewritten.error().kind, OsError::Kind::NotAFile);
        // Every path in the list is expected to be reported as a character device, the volume and
        // raw-disk forms included, not as missing or as a folder.
        EXPECT_EQ(files().entryKind(path).value(), EntryKind::CharacterDevice);
    }
    EXPECT_TRUE(test_support::namesIn(folder.path()).empty());

    // A folder is refused for rewriting with the same NotAFile kind as a device, while entryKind
    // still reports it as a folder.
    const auto onFolder = files().openForRewrite(folder.path());
    ASSERT_FALSE(onFolder.ok());
    EXPECT_EQ(onFolder.error().kind, OsError::Kind::NotAFile);
    EXPECT_EQ(files().entryKind(folder.path()).value(), EntryKind::Directory);
    // Only the failure is checked here, since the folder already exists and the error kind is not
    // pinned down.
    const auto newOnFolder = files().createNew(folder.path());
    ASSERT_FALSE(newOnFolder.ok());
}

TEST(Win32FileSystem, ANewFileIsMadeOnceAndThenExists) {
    test_support::TempFolder folder;
    const std::string path = folder.file("made.bin");
    EXPECT_EQ(files().entryKind(path).value(), EntryKind::Missing);
    const auto made = files().createNew(path);
    ASSERT_TRUE(made.ok()) << made.error().describe();
    // writeBytes and closeFile return a MaybeError, so ASSERT_FALSE means no error was returned.
    ASSERT_FALSE(files().writeBytes(made.value(), "abc", 3, path));
    // The size is read through the still-open handle, so the three written bytes must already be
    // counted before the close.
    EXPECT_EQ(files().openFileSize(made.value(), path).value(), 3);
    ASSERT_FALSE(files().closeFile(made.value(), path));
    const auto again = files().createNew(path);
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error().kind, OsError::Kind::Exists) << again.error().describe();
    EXPECT_TRUE(files().isRegularFile(path));
    EXPECT_EQ(test_support::readFile(path), "abc");
}

TEST(Win32FileSystem, AttributesAreSetOnTheOpenFileAndReadBack) {
    test_support::TempFolder folder;
    // Bit n of bits selects letter n's attribute bit, so the values 0 to 15 cover every
    // combination of at most the first four letters, the empty set included.
    for (std::uint32_t bits = 0; bits < 16; ++bits) {
        std::uint32_t asked = 0;
        for (std::size_t n = 0; n < platform::kAttributeLetters.size(); ++n)
            if (bits & (1u << n)) asked |= platform::kAttributeLetters[n].bit;
        SCOPED_TRACE(platform::lettersOfBits(asked));
        const std::string path = folder.file("f" + std::to_string(bits) + ".txt");
        const auto made = files().createNew(path);
        ASSERT_TRUE(made.ok());
        ASSERT_FALSE(files().writeBytes(made.value(), "x", 1, path));
        const platform::MaybeError set = files().setOpenFileAttributes(
            made.value(), asked != 0 ? asked : platform::kAttributeNormal, path);
        EXPECT_FALSE(set) << set->describe();
        ASSERT_FALSE(files().closeFile(made.value(), path));
        EXPECT_EQ(test_support::dosAttributeText(path),
                  test_support::dosAttributeTextOf(test_support::shownAttributeBits(asked)));
        // A read-only file is made writable again through its path, as a replacement does.
        EXPECT_FALSE(files().setAttributes(path, platform::kAttributeNormal));
        // The delete succeeding shows that the path-based reset really cleared a read-only bit set
        // earlier.
        EXPECT_FALSE(files().deleteFile(path));
    }
}

TEST(Win32FileSystem, PathsPastMaxPathWorkAsShortOnes) {
    test_support::TempFolder folder;
    // Each appended folder name is short, but the loop stops only once the path reaches 300
    // characters, past the 260 of MAX_PATH.
    std::string deep = folder.path();
    while (deep.size() < 300) deep += "\\a-folder-name-of-forty-characters-long";
    // makeFolders returns no error when it has made every level of the deep path.
    ASSERT_FALSE(platform::makeFolders(deep));
    const std::string path = deep + "\\file.txt";
    const auto made = files().createNew(path);
    ASSERT_TRUE(made.ok()) << made.error().describe();
    ASSERT_FALSE(files().writeBytes(made.value(), "deep", 4, path));
    ASSERT_FALSE(files().closeFile(made.value(), path));
    EXPECT_EQ(platform::readWholeFile(path).value(), "deep");
    EXPECT_EQ(platform::fileSizeAt(path).value(), 4);
    EXPECT_FALSE(files().deleteFile(path));
}

TEST(Win32FileSystem, ASaveReplacesTheListWholeAndLeavesNoTemporaryFile) {
    test_support::TempFolder folder;
    const std::string path = folder.file("fillforge.ini");
    // The second save is longer than the first, so reading back exactly "second, longer" shows the
    // old content was replaced whole, with no leftover tail.
    ASSERT_FALSE(platform::replaceFileAtomically(path, "first"));
    ASSERT_FALSE(platform::replaceFileAtomically(path, "second, longer"));
    EXPECT_EQ(platform::readWholeFile(path).value(), "second, longer");
    // After two saves, only the target name is in the folder, so no temporary file was left
    // behind.
    EXPECT_EQ(test_support::namesIn(folder.path()), (std::set<std::string>{"fillforge.ini"}));
    // Saving onto a folder must return an error, and the folder must still not be readable as a
    // file afterwards.
    const auto onFolder = platform::replaceFileAtomically(folder.path(), "x");
    ASSERT_TRUE(onFolder.has_value());
    EXPECT_FALSE(platform::readWholeFile(folder.path()).ok());
}

}  // namespace
