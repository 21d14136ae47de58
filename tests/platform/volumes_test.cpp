#include "platform/volumes.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/volume_naming.h"
#include "tests/support/scratch_volume.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::DriveKind;
using platform::posix::MountFacts;

TEST(VolumeNaming, SerialComesFromTheVolumeId) {
    struct Case {
        const char* type;
        const char* id;
        std::optional<std::uint32_t> serial;
    };
    const Case cases[] = {
        {"vfat", "ABCD-1234", 0xABCD1234u},
        {"exFAT", "0A1B-2C3D", 0x0A1B2C3Du},
        {"ntfs", "0123456789ABCDEF", 0x89ABCDEFu},
        {"NTFS", "0123456789abcdef", 0x89ABCDEFu},
        {"ext4", "8cba37d5-5fa5-48ad-adb4-bb1ad0d777f8", 0x8CBA37D5u},
        {"xfs", "0000002a-5fa5-48ad-adb4-bb1ad0d777f8", 0x0000002Au},
        {"btrfs", "1234", 0x1234u},
        {"ext4", "", std::nullopt},
        {"ext4", "----", std::nullopt},
        {"ext4", "not-a-uuid", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::posix::serialFromVolumeId(c.type, c.id), c.serial)
            << c.type << " " << c.id;
    }
}

TEST(VolumeNaming, FileSystemNamesAreWindowsNamesWhereThereAreAny) {
    struct Case {
        const char* mountType;
        const char* probedType;
        const char* probedVersion;
        const char* name;
    };
    const Case cases[] = {
        {"vfat", "vfat", "FAT32", "FAT32"},
        {"vfat", "vfat", "FAT16", "FAT16"},
        {"vfat", "vfat", "FAT12", "FAT12"},
        {"vfat", "", "", "FAT"},  // device unreadable: the width is unknown
        {"msdos", "vfat", "FAT16", "FAT16"},
        {"exfat", "exfat", "1.0", "exFAT"},
        {"ntfs", "ntfs", "", "NTFS"},
        {"ntfs3", "ntfs", "", "NTFS"},
        {"fuseblk", "ntfs", "", "NTFS"},
        {"fuseblk", "exfat", "", "exFAT"},
        {"fuseblk", "", "", "fuseblk"},
        {"ext4", "ext4", "1.0", "ext4"},
        {"tmpfs", "", "", "tmpfs"},
        {"btrfs", "btrfs", "", "btrfs"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::posix::fileSystemNameOf(c.mountType, c.probedType, c.probedVersion),
                  c.name)
            << c.mountType << " " << c.probedType << " " << c.probedVersion;
    }
}

TEST(VolumeNaming, DriveKindsAndWhatTheListLeavesOut) {
    struct Case {
        MountFacts mount;
        std::optional<DriveKind> kind;
    };
    const std::string usbPath =
        "/sys/devices/pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/block/sdb";
    const Case cases[] = {
        {{"/", "ext4", false, false, true, false, "/sys/devices/virtual/block/vda"},
         DriveKind::Fixed},
        {{"/media/card", "vfat", false, false, true, true, ""}, DriveKind::Removable},
        {{"/media/stick", "ext4", false, false, true, false, usbPath}, DriveKind::Removable},
        {{"/mnt/usbdata", "ext4", false, false, true, false, "/sys/devices/usbish/block/sdc"},
         DriveKind::Fixed},
        {{"/mnt/share", "cifs", true, false, false, false, ""}, DriveKind::Remote},
        {{"/mnt/nfs", "nfs4", false, false, false, false, ""}, DriveKind::Remote},
        {{"/mnt/ssh", "fuse.sshfs", false, false, false, false, ""}, DriveKind::Remote},
        {{"/tmp", "tmpfs", false, true, false, false, ""}, DriveKind::RamDisk},
        {{"/mnt/ram", "ramfs", false, true, false, false, ""}, DriveKind::RamDisk},
        {{"/", "overlay", false, true, false, false, ""}, DriveKind::Fixed},
        {{"/mnt/fuse", "fuse.mystery", false, false, false, false, ""}, DriveKind::Unknown},
        {{"/devices", "ext4", false, false, true, false, ""}, DriveKind::Fixed},
        {{"/dev/shm", "tmpfs", false, true, false, false, ""}, std::nullopt},
        {{"/run/user/0", "tmpfs", false, true, false, false, ""}, std::nullopt},
        {{"/run", "tmpfs", false, true, false, false, ""}, std::nullopt},
        {{"/proc", "proc", false, true, false, false, ""}, std::nullopt},
        {{"/sys/fs/cgroup", "cgroup2", false, true, false, false, ""}, std::nullopt},
        {{"/mnt/debug", "debugfs", false, true, false, false, ""}, std::nullopt},
        {{"/mnt/auto", "autofs", false, false, false, false, ""}, std::nullopt},
        {{"/media/cdrom", "iso9660", false, false, true, true, ""}, std::nullopt},
        {{"/media/dvd", "udf", false, false, true, true, ""}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::posix::driveKindOf(c.mount), c.kind)
            << c.mount.target << " " << c.mount.fileSystemType;
    }
}

TEST(VolumeNaming, DisplayNamePrefersTheLabel) {
    EXPECT_EQ(platform::posix::displayNameOf("/", "ext4", ""), "/ (ext4)");
    EXPECT_EQ(platform::posix::displayNameOf("/media/stick", "FAT32", "STICK"),
              "STICK (/media/stick)");
}

bool isListed(const std::vector<platform::DriveEntry>& drives, const std::string& drive) {
    return std::any_of(drives.begin(), drives.end(),
                       [&](const platform::DriveEntry& entry) { return entry.drive == drive; });
}

// A bind mount made for one test and undone at its end.
class BindMount {
public:
    BindMount(const std::string& from, const std::string& onto) : m_onto(onto) {
        m_ok = mount(from.c_str(), onto.c_str(), nullptr, MS_BIND, nullptr) == 0;
    }
    ~BindMount() {
        if (m_ok) umount2(m_onto.c_str(), MNT_DETACH);
    }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;
    bool ok() const { return m_ok; }

private:
    std::string m_onto;
    bool m_ok = false;
};

TEST(SystemVolumes, DriveOfIsTheMountPointOfTheNearestExistingFolder) {
    auto volume = test_support::ScratchVolume::tmpfs(1 << 20);
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    const std::string mnt = volume.mountPoint();
    ASSERT_EQ(mkdir((mnt + "/sub").c_str(), 0755), 0);
    test_support::writeFile(mnt + "/sub/existing.bin", "x");
    platform::Volumes& volumes = platform::systemVolumes();

    for (const std::string& target :
         {mnt, mnt + "/", mnt + "/new.bin", mnt + "/sub/existing.bin",
          mnt + "/no/such/folder/file.bin", mnt + "/sub/../other.bin", mnt + "/sub/./a/"}) {
        EXPECT_EQ(volumes.driveOf(target), mnt) << target;
    }
    // The folder holding the mount point is on another volume.
    EXPECT_NE(volumes.driveOf(mnt + "/../beside.bin"), mnt);
    EXPECT_EQ(volumes.driveOf("/no-such-folder-here/file.bin"), "/");

    // A relative text is taken against the current folder.
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(volumes.driveOf("not-there-yet.bin"), volumes.driveOf(std::string(cwd) + "/x"));
}

TEST(SystemVolumes, CanEnterOnlyExistingFolders) {
    test_support::TempFolder folder;
    test_support::writeFile(folder.file("plain.bin"), "x");
    platform::Volumes& volumes = platform::systemVolumes();
    EXPECT_TRUE(volumes.canEnter("/"));
    EXPECT_TRUE(volumes.canEnter(folder.path()));
    EXPECT_FALSE(volumes.canEnter(folder.file("plain.bin")));
    EXPECT_FALSE(volumes.canEnter(folder.file("missing")));
    EXPECT_FALSE(volumes.canEnter(""));
}

TEST(SystemVolumes, QueriesOnAMissingDriveReportStatvfsErrors) {
    test_support::TempFolder folder;
    const std::string missing = folder.file("missing");
    platform::Volumes& volumes = platform::systemVolumes();
    const auto checkError = [&](const platform::OsError& error) {
        EXPECT_EQ(error.code, ENOENT);
        EXPECT_EQ(error.call, "statvfs");
        EXPECT_EQ(error.path, missing);
    };
    const auto info = volumes.volumeInformation(missing);
    ASSERT_FALSE(info.ok());
    checkError(info.error());
    const auto clusters = volumes.clusterSpace(missing);
    ASSERT_FALSE(clusters.ok());
    checkError(clusters.error());
    const auto extended = volumes.extendedSpace(missing);
    ASSERT_FALSE(extended.ok());
    checkError(extended.error());
}

TEST(SystemVolumes, TmpfsIsListedOnceAsRamDiskDespiteABindMount) {
    auto volume = test_support::ScratchVolume::tmpfs(1 << 20);
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    test_support::TempFolder bindTarget;
    BindMount bind(volume.mountPoint(), bindTarget.path());
    ASSERT_TRUE(bind.ok()) << "bind mount failed: errno " << errno;

    const auto drives = platform::systemVolumes().drives();
    const auto entry = std::find_if(drives.begin(), drives.end(),
                                    [&](const auto& e) { return e.drive == volume.mountPoint(); });
    ASSERT_NE(entry, drives.end());
    EXPECT_EQ(entry->kind, DriveKind::RamDisk);
    EXPECT_EQ(entry->displayName, volume.mountPoint() + " (tmpfs)");
    EXPECT_FALSE(isListed(drives, bindTarget.path()));
    for (const auto& e : drives) {
        for (const std::string hidden : {"/proc", "/sys", "/dev", "/run"}) {
            EXPECT_NE(e.drive.rfind(hidden + "/", 0), 0u) << e.drive;
            EXPECT_NE(e.drive, hidden);
        }
    }
}

TEST(SystemVolumes, TmpfsVolumeInformation) {
    auto volume = test_support::ScratchVolume::tmpfs(1 << 20);
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    const auto info = platform::systemVolumes().volumeInformation(volume.mountPoint());
    ASSERT_TRUE(info.ok()) << info.error().describe();
    EXPECT_EQ(info.value().fileSystemName, "tmpfs");
    EXPECT_EQ(info.value().volumeName, "");
}

// The first line a shell command prints, for checking against tools from outside the program.
std::string firstLineOfCommand(const std::string& command) {
    std::string line;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        if (fgets(buffer, sizeof buffer, pipe)) line = buffer;
        pclose(pipe);
    }
    while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
    return line;
}

TEST(SystemVolumes, LabelledExt4ImageShowsItsLabelAndUuidSerial) {
    auto volume = test_support::ScratchVolume::ext4Image(16 << 20, "FFLABEL");
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    platform::Volumes& volumes = platform::systemVolumes();
    const auto info = volumes.volumeInformation(volume.mountPoint());
    ASSERT_TRUE(info.ok()) << info.error().describe();
    EXPECT_EQ(info.value().volumeName, "FFLABEL");
    EXPECT_EQ(info.value().fileSystemName, "ext4");

    // The serial is the first 32 bits of the UUID that blkid reports for the loop device.
    const std::string device =
        firstLineOfCommand("findmnt -n -o SOURCE '" + volume.mountPoint() + "'");
    const std::string uuid = firstLineOfCommand("blkid -p -o value -s UUID '" + device + "'");
    if (uuid.size() >= 8) {
        EXPECT_EQ(info.value().serial, std::stoul(uuid.substr(0, 8), nullptr, 16)) << uuid;
    } else {
        ADD_FAILURE() << "blkid gave no UUID for " << device;
    }

    const auto drives = volumes.drives();
    const auto entry = std::find_if(drives.begin(), drives.end(),
                                    [&](const auto& e) { return e.drive == volume.mountPoint(); });
    ASSERT_NE(entry, drives.end());
    EXPECT_EQ(entry->kind, DriveKind::Fixed);  // a loop device is not removable
    EXPECT_EQ(entry->displayName, "FFLABEL (" + volume.mountPoint() + ")");
}

}  // namespace
