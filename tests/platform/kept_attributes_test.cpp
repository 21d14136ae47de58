// Attributes are read back after they are set: letters the file's drive did not keep are an
// error that names them and why, never a silent success.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/file_attributes.h"
#include "platform/file_system.h"
#include "tests/support/file_inspection.h"
#include "tests/support/scratch_volume.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace platform;
using test_support::ScratchVolume;

// These are the four letters A, R, H and S together, so the message for a drive that drops them
// can name each one.
constexpr std::uint32_t kAllFour =
    kAttributeArchive | kAttributeReadOnly | kAttributeHidden | kAttributeSystem;

TEST(KeptAttributes, LettersADriveDoesNotKeepAreNamedWithTheReason) {
    struct Case {
        const char* name;
        std::function<ScratchVolume()> make;
        std::uint32_t bits;
        const char* error;  // "" when everything asked for was kept
    };
    // This exFAT image is 8 << 20 = 8,388,608 bytes and is mounted with the option string passed
    // here. Per the expected texts, it loses H because it keeps no extended attributes, and loses
    // R because it ignores the write permission.
    const auto exfat = [] { return ScratchVolume::exfatImage(8 << 20, "uid=65534,gid=65534"); };
    // This is a 1 MiB tmpfs, which the cases expect to keep all four letters.
    const auto tmpfs = [] { return ScratchVolume::tmpfs(1 << 20); };
    // This is an NTFS image with an empty option string, the case named as without permissions.
    const auto ntfs = [] { return ScratchVolume::ntfsImage(8 << 20, ""); };
    const Case cases[] = {
        {"exFAT, all four", exfat, kAllFour,
         "the drive does not keep A, R, H and S (it keeps no extended attributes and it ignores "
         "the write permission)"},
        {"exFAT, hidden", exfat, kAttributeHidden,
         "the drive does not keep H (it keeps no extended attributes)"},
        {"exFAT, read-only", exfat, kAttributeReadOnly,
         "the drive does not keep R (it ignores the write permission)"},
        {"exFAT, none asked", exfat, kAttributeNormal, ""},
        {"tmpfs, all four", tmpfs, kAllFour, ""},
        {"NTFS without permissions, all four", ntfs, kAllFour, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchVolume volume = c.make();
        // GTEST_SKIP leaves the whole test, so a volume that cannot be made also drops the cases
        // after it.
        if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
        const std::string path = volume.mountPoint() + "/f.bin";
        FileSystem& files = systemFileSystem();
        test_support::writeFile(path, "data");

        const MaybeError error = files.setAttributes(path, c.bits);

        // An empty expected text means every letter asked for must be kept, so reading the
        // attributes back must give exactly the bits that were set.
        if (*c.error == '\0') {
            EXPECT_FALSE(error) << error->describe();
            EXPECT_EQ(files.attributes(path).value(), c.bits);
        } else {
            ASSERT_TRUE(error);
            // NotKept tells a drive that dropped letters apart from a call that failed. The
            // message lists the dropped letters and a reason for each.
            EXPECT_EQ(error->kind, platform::OsError::Kind::NotKept);
            EXPECT_EQ(error->describe(),
                      "Cannot set the attributes of \"" + path + "\": " + c.error);
        }
        // Whatever happens to the attributes, the contents written before must stay as they were.
        EXPECT_EQ(test_support::readFile(path), "data");
    }
}

}  // namespace
