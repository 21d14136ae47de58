// FAT through FUSE (fusefat): FAT's 4 GiB less one byte holds however FAT is mounted. The FAT
// image is sparse, larger than 4 GiB, and lies on a small tmpfs, so that even a program that
// began to write could not fill the machine's disk: only the refusal is tested.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/cli/cli_program.h"
#include "tests/support/as_user.h"
#include "tests/support/child_process.h"
#include "tests/support/file_inspection.h"
#include "tests/support/run_tool.h"
#include "tests/support/scratch_volume.h"
#include "tests/support/temp_folder.h"

namespace cli_tests {
namespace {

// A FAT32 image of sizeBytes on volume, mounted through fusefat for every user; unmounted again.
class FusefatMount {
public:
    FusefatMount(const test_support::ScratchVolume& volume, long long sizeBytes)
        : m_image(volume.mountPoint() + "/fat.img"), m_mountPoint(volume.mountPoint() + "/fat") {
        test_support::writeFile(m_image, "");
        if (::truncate(m_image.c_str(), sizeBytes) != 0) {
            m_failure = "the image cannot be made";
            return;
        }
        std::string output;
        if (!test_support::runTool({"mkfs.vfat", "-F", "32", "-n", "FUSEFAT", m_image}, &output)
                 .empty()) {
            m_failure = "mkfs.vfat: " + output;
            return;
        }
        ::mkdir(m_mountPoint.c_str(), 0755);
        const std::string failed = test_support::runTool(
            {"fusefat", "-o", "rw+,allow_other", m_image, m_mountPoint}, &output);
        if (!failed.empty()) {
            m_failure = "fusefat: " + failed + " " + output;
            return;
        }
        m_mounted = true;
    }
    ~FusefatMount() {
        if (m_mounted) (void)test_support::runTool({"fusermount", "-u", m_mountPoint});
    }
    FusefatMount(const FusefatMount&) = delete;
    FusefatMount& operator=(const FusefatMount&) = delete;

    const std::string& failure() const { return m_failure; }
    const std::string& image() const { return m_image; }
    const std::string& mountPoint() const { return m_mountPoint; }

private:
    std::string m_image;
    std::string m_mountPoint;
    std::string m_failure;
    bool m_mounted = false;
};

// The 5 GiB file is refused before anything is written, and the volume shows its label, its
// serial and FAT32, to an ordinary user.
TEST(FatThroughFuse, AFileLargerThanFatHoldsIsRefusedAndTheVolumeIsNamed) {
    // Room for the image's FATs and for nothing like a file of gigabytes.
    test_support::ScratchVolume volume = test_support::ScratchVolume::tmpfs(64LL << 20);
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    const std::string workFolder = volume.mountPoint().substr(0, volume.mountPoint().rfind('/'));
    ASSERT_EQ(::chmod(workFolder.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(volume.mountPoint().c_str(), 0755), 0);
    const FusefatMount fat(volume, 6LL << 30);
    if (!fat.failure().empty()) GTEST_SKIP() << "no FAT through FUSE here: " << fat.failure();
    const long long imageBefore = test_support::allocatedBytes(fat.image());

    test_support::ChildOptions options;
    options.inChild = [] {
        if (setgroups(0, nullptr) != 0 || setgid(test_support::kOrdinaryGroup) != 0 ||
            setuid(test_support::kOrdinaryUser) != 0)
            _exit(126);
    };
    const std::string target = fat.mountPoint() + "/big.bin";
    const test_support::ChildResult made =
        test_support::runChild({cliProgram(), "create", target, "--size", "5G"}, options);
    EXPECT_EQ(made.exitStatus, 1) << made.errors;
    EXPECT_NE(made.errors.find("its drive is FAT, whose files hold at most 4294967295 bytes"),
              std::string::npos)
        << made.errors;
    EXPECT_EQ(test_support::fileSize(target), -1) << "a file was left behind";
    EXPECT_EQ(test_support::allocatedBytes(fat.image()), imageBefore) << "something was written";

    // The label and the serial come from the image fusefat serves, which this user may read.
    std::string volumeId;
    ASSERT_EQ(
        test_support::runTool({"blkid", "-p", "-o", "value", "-s", "UUID", fat.image()}, &volumeId),
        "");
    volumeId.erase(volumeId.find_last_not_of("\n") + 1);
    ASSERT_EQ(volumeId.size(), 9u) << volumeId;
    const std::string serial = volumeId.substr(0, 4) + volumeId.substr(5);
    const test_support::ChildResult shown =
        test_support::runChild({cliProgram(), "info", "--json", fat.mountPoint()}, options);
    EXPECT_EQ(shown.exitStatus, 0) << shown.errors;
    EXPECT_NE(shown.output.find("\"file_system\": \"FAT32\""), std::string::npos) << shown.output;
    EXPECT_NE(shown.output.find("\"label\": \"FUSEFAT\""), std::string::npos) << shown.output;
    EXPECT_NE(shown.output.find("\"serial\": \"" + serial + "\""), std::string::npos)
        << shown.output;
}

}  // namespace
}  // namespace cli_tests
