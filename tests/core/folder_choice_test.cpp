// Where the folder button opens its picker for a file name.
#include "core/folder_choice.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/file_system.h"
#include "platform/whole_file.h"
#include "tests/support/temp_folder.h"

namespace {

// Each case expects nearestExistingFolder, given the real file system, to return the target's own
// folder when it exists, otherwise the closest existing folder above it, and an empty string when
// the name has no folder part.
TEST(NearestExistingFolder, IsTheFileNamesFolderOrTheNearestOneAboveThatExists) {
    test_support::TempFolder folder;
    // makeFolders answers with an error value, so false means "sub" now exists for the cases that
    // expect it to open.
    ASSERT_FALSE(platform::makeFolders(folder.file("sub")));
    // file.bin is a regular file, so a path beneath it must climb past it to the temp folder
    // itself.
    test_support::writeFile(folder.file("file.bin"), "x");
    const struct {
        const char* what;
        std::string target;
        std::string opens;  // empty: the current folder
    } cases[] = {
        {"an empty name", "", ""},
        {"a name with no folder", "a.bin", ""},
        {"a file at the root", "/a.bin", "/"},
        {"a file in an existing folder", folder.file("sub/a.bin"), folder.file("sub")},
        {"a folder's name with its separator", folder.file("sub/"), folder.file("sub")},
        {"a file under missing folders", folder.file("gone/deeper/a.bin"), folder.path()},
        {"a file under a file", folder.file("file.bin/a.bin"), folder.path()},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE adds the case's description to any failure reported inside the loop.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(core::nearestExistingFolder(platform::systemFileSystem(), c.target), c.opens);
    }
}

}  // namespace
