/*
 * Checks that DiskProbe fills DiskFigures from a platform::Volumes. A FakeVolumes double answers
 * or fails each query per drive. runCases probes a drive full of large figures first and then the
 * drive under test, so any figure left over from the first shows up as a mismatch. FAT32 takes its
 * figures from the byte query and other file systems from the cluster query; a failed query blanks
 * the figures it feeds, and a drive that cannot be entered changes nothing. The last tests use the
 * real system volumes on scratch tmpfs and ext4 mounts, writing to the volume to confirm that
 * FreeBytes fits exactly.
 */
#include "diskinfo/disk_probe.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "diskinfo/disk_figures.h"
#include "platform/volumes.h"
#include "tests/support/scratch_volume.h"

namespace {

using diskinfo::DiskFigures;
using diskinfo::DiskProbe;

// 2^20 bytes; the expected MB texts are whole MiB rounded down.
constexpr std::uint64_t kMiB = 1048576;

// The serial is zero-padded to eight upper-case hex digits, so 0x1A becomes "0000001A".
TEST(SerialText, IsEightUppercaseHexDigits) {
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0, "00000000"},
        {0x1A, "0000001A"},
        {0xABCD1234, "ABCD1234"},
        {0xFFFFFFFF, "FFFFFFFF"},
    };
    for (const auto& [serial, text] : cases) {
        EXPECT_EQ(diskinfo::serialTextOf(serial), text);
    }
}

// One drive of the test double; a query whose value is absent fails.
struct FakeDrive {
    // canEnter reports this flag; an empty optional below makes that query fail.
    bool enterable = true;
    std::optional<platform::VolumeInformation> info;
    std::optional<platform::ClusterSpace> clusters;
    std::optional<platform::ExtendedSpace> extended;
};

// canEnter looks names up with find, so an unknown drive cannot be entered. The three queries use
// operator[], which inserts a default FakeDrive for an unknown name; its empty optionals make
// every query fail.
class FakeVolumes final : public platform::Volumes {
public:
    void add(const std::string& name, FakeDrive drive) { m_drives[name] = std::move(drive); }

    // Every path maps to "/" here; the tests pass drive names to SetDrive directly.
    std::string driveOf(const std::string&) override { return "/"; }
    bool canEnter(const std::string& drive) override {
        const auto it = m_drives.find(drive);
        return it != m_drives.end() && it->second.enterable;
    }
    platform::Result<platform::VolumeInformation> volumeInformation(
        const std::string& drive) override {
        return answer(drive, m_drives[drive].info);
    }
    platform::Result<platform::ClusterSpace> clusterSpace(const std::string& drive) override {
        return answer(drive, m_drives[drive].clusters);
    }
    platform::Result<platform::ExtendedSpace> extendedSpace(const std::string& drive) override {
        return answer(drive, m_drives[drive].extended);
    }
    std::vector<platform::DriveEntry> drives() override { return {}; }

private:
    std::map<std::string, FakeDrive> m_drives;

    // Returns the stored value, or a MeasureDrive error of kind Other naming the drive when the
    // value is absent.
    template <typename T>
    static platform::Result<T> answer(const std::string& drive, const std::optional<T>& value) {
        if (value) return *value;
        return platform::OsError::ofKind(platform::OsError::Kind::Other,
                                         platform::OsError::Operation::MeasureDrive, drive);
    }
};

// A drive with large figures of every kind, probed first so that leftovers would show.
FakeDrive previousDrive() {
    FakeDrive drive;
    // FAT32, so 9000 * kMiB + 7 bytes gives the FreeSpaceText "9000" that runCases asserts before
    // switching drives.
    drive.info = platform::VolumeInformation{"OLDVOL", 0x12345678, "FAT32"};
    // The fields are sectors per cluster, bytes per sector, free clusters and total clusters, in
    // the order expectSameFigures compares them.
    drive.clusters = platform::ClusterSpace{64, 512, 900000, 1000000};
    // Free bytes available, total bytes and total free bytes, in that order.
    drive.extended = platform::ExtendedSpace{9000 * kMiB + 7, 9500 * kMiB, 9100 * kMiB};
    return drive;
}

struct Expected {
    std::string volumeName;
    std::string serialText;
    std::string fileSystemName;
    std::int64_t freeBytes;
    std::string freeBytesText;
    std::string freeSpaceText;
    std::string totalSpaceText;
};

struct FiguresCase {
    const char* what;
    FakeDrive drive;
    Expected expected;
};

void expectFigures(const DiskFigures& figures, const Expected& expected) {
    // runCases always probes "/new" last, so every case expects that root.
    EXPECT_EQ(figures.rootPath, "/new");
    EXPECT_EQ(figures.VolumeName, expected.volumeName);
    EXPECT_EQ(figures.SerialText, expected.serialText);
    EXPECT_EQ(figures.FileSystemName, expected.fileSystemName);
    EXPECT_EQ(figures.FreeBytes, expected.freeBytes);
    EXPECT_EQ(figures.FreeBytesText, expected.freeBytesText);
    EXPECT_EQ(figures.FreeSpaceText, expected.freeSpaceText);
    EXPECT_EQ(figures.TotalSpaceText, expected.totalSpaceText);
}

// Each row gets a fresh double and probe. The ASSERT confirms that the old drive's figures really
// loaded; without it, a blank result on the new drive could pass by accident.
void runCases(const std::vector<FiguresCase>& cases) {
    for (const FiguresCase& c : cases) {
        SCOPED_TRACE(c.what);
        FakeVolumes volumes;
        volumes.add("/old", previousDrive());
        volumes.add("/new", c.drive);
        DiskProbe probe(volumes);
        probe.SetDrive("/old");
        ASSERT_EQ(probe.figures().FreeSpaceText, "9000");
        probe.SetDrive("/new");
        expectFigures(probe.figures(), c.expected);
    }
}

// Every built drive is named "NEWVOL" with serial 0xBEEF, so the expected serial text is
// "0000BEEF".
FakeDrive drive(const char* fileSystem, platform::ClusterSpace clusters,
                platform::ExtendedSpace extended) {
    FakeDrive d;
    d.info = platform::VolumeInformation{"NEWVOL", 0xBEEF, fileSystem};
    d.clusters = clusters;
    d.extended = extended;
    return d;
}

TEST(SetDrive, Fat32UsesTheByteQueryAndOthersTheClusters) {
    // 8 x 512-byte sectors: 4,096,000 free bytes = 3 whole MiB; 300,000 clusters = 1,171 MiB.
    const platform::ClusterSpace clusters{8, 512, 1000, 300000};
    // On FAT32 the figures come from the byte query: FreeBytes is freeBytesAvailable and the texts
    // are freeBytesAvailable and totalBytes in whole MiB, so 64 * kMiB + 5 gives "64". The third
    // extended figure never shows. The name test upper-cases before comparing but FileSystemName
    // keeps its case, while a trailing space fails the test. A cluster of 65536 sectors of 65536
    // bytes is 2^32 bytes, so 3 clusters are 12884901888 bytes = 12288 MiB, which a 32-bit product
    // would overflow. On NTFS, 4096000 - 49152 = 4046848.
    const std::vector<FiguresCase> cases = {
        {"FAT32 over 1 MiB: whole MiB, exact bytes",
         drive("FAT32", clusters, {5 * kMiB + 123, 64 * kMiB + 5, 6 * kMiB}),
         {"NEWVOL", "0000BEEF", "FAT32", 5 * kMiB + 123, "5243003", "5", "64"}},
        {"FAT32 under 1 MiB: 0 MiB, never the byte count or an old text",
         drive("FAT32", clusters, {1000, 1000, 1000}),
         {"NEWVOL", "0000BEEF", "FAT32", 1000, "1000", "0", "0"}},
        {"FAT32 at exactly 1 MiB",
         drive("FAT32", clusters, {kMiB, kMiB, kMiB}),
         {"NEWVOL", "0000BEEF", "FAT32", kMiB, "1048576", "1", "1"}},
        {"the name is upper-cased before the test",
         drive("fat32", clusters, {5 * kMiB + 123, 64 * kMiB + 5, 6 * kMiB}),
         {"NEWVOL", "0000BEEF", "fat32", 5 * kMiB + 123, "5243003", "5", "64"}},
        {"FAT uses the clusters",
         drive("FAT", clusters, {1, 1, 1}),
         {"NEWVOL", "0000BEEF", "FAT", 4096000, "4096000", "3", "1171"}},
        {"exFAT uses the clusters",
         drive("exFAT", clusters, {1, 1, 1}),
         {"NEWVOL", "0000BEEF", "exFAT", 4096000, "4096000", "3", "1171"}},
        // The byte figure keeps back the 48 KiB a new file may take from NTFS's free space.
        {"NTFS uses the clusters",
         drive("NTFS", clusters, {1, 1, 1}),
         {"NEWVOL", "0000BEEF", "NTFS", 4046848, "4046848", "3", "1171"}},
        {"FAT32 only as the whole name",
         drive("FAT32 ", clusters, {1, 1, 1}),
         {"NEWVOL", "0000BEEF", "FAT32 ", 4096000, "4096000", "3", "1171"}},
        {"a 4 GiB cluster does not overflow",
         drive("ext4", {65536, 65536, 3, 4}, {1, 1, 1}),
         {"NEWVOL", "0000BEEF", "ext4", 3LL << 32, "12884901888", "12288", "16384"}},
    };
    runCases(cases);
}

TEST(SetDrive, AFailingQueryEmptiesTheFiguresItFeeds) {
    const platform::ClusterSpace clusters{8, 512, 1000, 300000};
    FakeDrive noInfo = drive("FAT32", clusters, {1, 1, 1});
    noInfo.info.reset();
    FakeDrive noClusters = drive("ext4", clusters, {1, 1, 1});
    noClusters.clusters.reset();
    FakeDrive noExtended = drive("FAT32", clusters, {1, 1, 1});
    noExtended.extended.reset();
    FakeDrive fat32WithoutClusters = drive("FAT32", clusters, {2 * kMiB, 3 * kMiB, 2 * kMiB});
    fat32WithoutClusters.clusters.reset();

    // Without volume information the file system name is empty, so the cluster branch is taken
    // even though the byte query would answer. When the query a branch needs fails, FreeBytes is 0
    // and all three texts are empty. FAT32 with working byte figures gives 2 * kMiB = "2097152",
    // "2" and "3".
    const std::vector<FiguresCase> cases = {
        {"volume query fails: no name, no serial, and no FAT32 branch from the old name",
         noInfo,
         {"", "", "", 4096000, "4096000", "3", "1171"}},
        {"cluster query fails off FAT32",
         noClusters,
         {"NEWVOL", "0000BEEF", "ext4", 0, "", "", ""}},
        {"byte query fails on FAT32", noExtended, {"NEWVOL", "0000BEEF", "FAT32", 0, "", "", ""}},
        {"FAT32 needs no cluster figures",
         fat32WithoutClusters,
         {"NEWVOL", "0000BEEF", "FAT32", 2 * kMiB, "2097152", "2", "3"}},
    };
    runCases(cases);
}

// Compares every field, including the raw serial and the cluster and byte figures, so no partial
// overwrite goes unseen.
void expectSameFigures(const DiskFigures& a, const DiskFigures& b) {
    EXPECT_EQ(a.rootPath, b.rootPath);
    EXPECT_EQ(a.VolumeName, b.VolumeName);
    EXPECT_EQ(a.SerialText, b.SerialText);
    EXPECT_EQ(a.FileSystemName, b.FileSystemName);
    EXPECT_EQ(a.FreeSpaceText, b.FreeSpaceText);
    EXPECT_EQ(a.TotalSpaceText, b.TotalSpaceText);
    EXPECT_EQ(a.FreeBytesText, b.FreeBytesText);
    EXPECT_EQ(a.FreeBytes, b.FreeBytes);
    EXPECT_EQ(a.serial, b.serial);
    EXPECT_EQ(a.clusters.sectorsPerCluster, b.clusters.sectorsPerCluster);
    EXPECT_EQ(a.clusters.bytesPerSector, b.clusters.bytesPerSector);
    EXPECT_EQ(a.clusters.freeClusters, b.clusters.freeClusters);
    EXPECT_EQ(a.clusters.totalClusters, b.clusters.totalClusters);
    EXPECT_EQ(a.extended.freeBytesAvailable, b.extended.freeBytesAvailable);
    EXPECT_EQ(a.extended.totalBytes, b.extended.totalBytes);
    EXPECT_EQ(a.extended.totalFreeBytes, b.extended.totalFreeBytes);
}

TEST(SetDrive, ADriveThatCannotBeEnteredLeavesEveryFigure) {
    FakeVolumes volumes;
    volumes.add("/old", previousDrive());
    FakeDrive locked = drive("ext4", {1, 4096, 1, 1}, {1, 1, 1});
    locked.enterable = false;
    volumes.add("/locked", locked);
    DiskProbe probe(volumes);
    probe.SetDrive("/old");
    const DiskFigures before = probe.figures();

    // ProbeDrive reports false for a drive canEnter refuses.
    EXPECT_FALSE(probe.ProbeDrive("/locked"));
    probe.SetDrive("/locked");
    expectSameFigures(probe.figures(), before);
    // "/not-a-drive" was never added, so canEnter's find fails and the figures stay as before.
    probe.SetDrive("/not-a-drive");
    expectSameFigures(probe.figures(), before);
}

TEST(SetDrive, AMissingFolderOnTheSystemVolumesLeavesEveryFigure) {
    // Uses the real system volumes; "/" is expected to be enterable, and the ASSERT stops the test
    // if it is not.
    DiskProbe probe(platform::systemVolumes());
    probe.SetDrive("/");
    ASSERT_EQ(probe.figures().rootPath, "/");
    const DiskFigures before = probe.figures();
    probe.SetDrive("/no/such/folder/for/fillforge");
    expectSameFigures(probe.figures(), before);
}

// Writes size bytes to fd; the errno of the first failed write, 0 when all went.
int writeBytes(int fd, std::uint64_t size) {
    const std::string chunk(64 * 1024, 'A');
    while (size > 0) {
        const std::size_t want = size < chunk.size() ? size : chunk.size();
        const ssize_t wrote = write(fd, chunk.data(), want);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        size -= static_cast<std::uint64_t>(wrote);
    }
    return 0;
}

TEST(SetDriveOnRealVolumes, TmpfsFreeBytesIsExactlyWhatFits) {
    // A tmpfs of 3 MiB + 5000 bytes; the test skips when the scratch mount cannot be made.
    auto volume = test_support::ScratchVolume::tmpfs(3 * kMiB + 5000);
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    DiskProbe probe(platform::systemVolumes());
    probe.SetDrive(volume.mountPoint());
    const DiskFigures& figures = probe.figures();
    EXPECT_EQ(figures.rootPath, volume.mountPoint());
    EXPECT_EQ(figures.FileSystemName, "tmpfs");
    EXPECT_EQ(figures.SerialText.size(), 8u);
    ASSERT_GT(figures.FreeBytes, 0);
    EXPECT_EQ(figures.FreeBytesText, std::to_string(figures.FreeBytes));

    const std::string path = volume.mountPoint() + "/fill.bin";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    // Writing exactly FreeBytes must succeed and one byte more must fail with ENOSPC, so the
    // figure is neither short of nor beyond what fits.
    EXPECT_EQ(writeBytes(fd, static_cast<std::uint64_t>(figures.FreeBytes)), 0);
    EXPECT_EQ(writeBytes(fd, 1), ENOSPC);
    close(fd);
}

TEST(SetDriveOnRealVolumes, Ext4ImageShowsItsLabelAndLeavesReservedBlocksOut) {
    auto volume = test_support::ScratchVolume::ext4Image(16 * kMiB, "FFDATA");
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    DiskProbe probe(platform::systemVolumes());
    // driveOf resolves a path that does not exist yet to the mount point it would be created
    // under.
    EXPECT_EQ(probe.driveOf(volume.mountPoint() + "/not/yet/there.bin"), volume.mountPoint());
    probe.SetDrive(volume.mountPoint());
    const DiskFigures& figures = probe.figures();
    EXPECT_EQ(figures.VolumeName, "FFDATA");
    EXPECT_EQ(figures.FileSystemName, "ext4");

    // Zero-initialized so that the fields are defined before statvfs fills them.
    struct statvfs vfs {};
    ASSERT_EQ(statvfs(volume.mountPoint().c_str(), &vfs), 0);
    const auto available = static_cast<std::int64_t>(vfs.f_bavail * vfs.f_frsize);
    const auto free = static_cast<std::int64_t>(vfs.f_bfree * vfs.f_frsize);
    // What this user may fill, less the one block a file that large needs for its extents.
    EXPECT_EQ(figures.FreeBytes, available - static_cast<std::int64_t>(vfs.f_frsize));
    // f_bfree includes the blocks reserved from this user and f_bavail does not, so a figure built
    // on available space stays below the free figure.
    EXPECT_LT(figures.FreeBytes, free);
    // Both MB texts are whole MiB of statvfs's available and total blocks, not of FreeBytes.
    EXPECT_EQ(figures.FreeSpaceText, std::to_string(vfs.f_bavail * vfs.f_frsize / kMiB));
    EXPECT_EQ(figures.TotalSpaceText, std::to_string(vfs.f_blocks * vfs.f_frsize / kMiB));
}

}  // namespace
