/*
 * Tests how the platform layer names, classifies and measures mounted volumes on POSIX systems.
 * The first tests feed the naming helpers fixed inputs: serials from volume ids, file-system
 * names, drive kinds, udev unescaping and display names. The later tests mount real tmpfs and
 * image-backed volumes through ScratchVolume, query the shared systemVolumes() object, and compare
 * its answers with findmnt and blkid run as outside tools. Several tests drop to an ordinary user,
 * either in-process through runAsUser or in a child running the command-line program, and check
 * that the label, serial and file system still come through udev's links, the blkid cache or
 * udev's database when the device itself cannot be opened. A test skips when its scratch volume
 * cannot be made.
 */
#include "platform/volumes.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/device_names.h"
#include "platform/posix/volume_naming.h"
#include "platform/program_path.h"
#include "tests/support/as_user.h"
#include "tests/support/child_process.h"
#include "tests/support/run_tool.h"
#include "tests/support/scratch_volume.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::DriveKind;
using platform::posix::MountFacts;

// Each case pairs a file-system type and its id text with the expected 32-bit serial. Dashes are
// dropped and the rest is read as hex, so FAT's "ABCD-1234" gives 0xABCD1234. A 16-digit NTFS id
// keeps its last eight digits, 0x89ABCDEF, and a UUID keeps its first eight, so 8cba37d5-... gives
// 0x8CBA37D5. The case of the type and of the hex digits makes no difference, and a short id like
// btrfs "1234" is read as is. Empty, all-dash and non-hex ids give no serial.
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
        // The type and id go into the failure message, so a failing row can be told apart inside
        // the loop.
        EXPECT_EQ(platform::posix::serialFromVolumeId(c.type, c.id), c.serial)
            << c.type << " " << c.id;
    }
}

// The name comes from the probed type and version where the device could be read, and from the
// mount type otherwise. FAT's probed version picks FAT12, FAT16 or FAT32, and a vfat mount with
// nothing probed is plain "FAT". NTFS and exFAT get their Windows spellings whichever driver
// mounted them (ntfs3, fuseblk). Types with no Windows name, like ext4 or tmpfs, and a fuseblk
// mount with nothing probed keep the mount type.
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

// The expected results, mount by mount: cifs, nfs4 and fuse.sshfs are Remote; tmpfs and ramfs
// outside the hidden trees are RamDisk; overlay at / is Fixed; an unknown fuse type is Unknown.
// nullopt means the drive list leaves the mount out: /dev/shm, /run and below it, pseudo file
// systems, autofs and optical media (iso9660, udf). A target like "/devices" only begins with the
// text "/dev", so it is not hidden.
TEST(VolumeNaming, DriveKindsAndWhatTheListLeavesOut) {
    struct Case {
        MountFacts mount;
        std::optional<DriveKind> kind;
    };
    // The stick case has the same flags as the Fixed ext4 at /, so only this sysfs path makes it
    // Removable. The "/sys/devices/usbish" path merely contains "usb" and stays Fixed.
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

// An escape of the form \xNN with two hex digits becomes that byte, so "FF\x20DISK" reads "FF
// DISK" and a UTF-8 sequence comes through byte by byte. A backslash not followed by x and two hex
// digits, as in "short\x2" or "bad\xzz", is kept literally. Empty input gives empty output.
TEST(VolumeNaming, UdevNamesAreUnescaped) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"FF\\x20DISK", "FF DISK"},       {"a\\x2fb", "a/b"},
        {"caf\\xc3\\xa9", "caf\xc3\xa9"}, {"plain", "plain"},
        {"back\\slash", "back\\slash"},   {"short\\x2", "short\\x2"},
        {"bad\\xzz", "bad\\xzz"},         {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::posix::unescapedUdevName(c.name), c.text) << c.name;
}

// With no label, the name is the mount point followed by the file system in parentheses. With a
// label, the label leads and the mount point goes in the parentheses.
TEST(VolumeNaming, DisplayNamePrefersTheLabel) {
    EXPECT_EQ(platform::posix::displayNameOf("/", "ext4", ""), "/ (ext4)");
    EXPECT_EQ(platform::posix::displayNameOf("/media/stick", "FAT32", "STICK"),
              "STICK (/media/stick)");
}

// Tells whether any entry in the drive list has exactly this mount point; a bind target must not
// show up as a drive of its own.
bool isListed(const std::vector<platform::DriveEntry>& drives, const std::string& drive) {
    return std::any_of(drives.begin(), drives.end(),
                       [&](const platform::DriveEntry& entry) { return entry.drive == drive; });
}

// A bind mount made for one test and undone at its end.
class BindMount {
public:
    // A failed mount is recorded rather than thrown, so the test reads ok() and errno right after
    // construction.
    BindMount(const std::string& from, const std::string& onto) : m_onto(onto) {
        m_ok = mount(from.c_str(), onto.c_str(), nullptr, MS_BIND, nullptr) == 0;
    }
    // Only a mount that succeeded is undone. MNT_DETACH detaches it even while something inside is
    // still busy, so a failing test does not leave it mounted.
    ~BindMount() {
        if (m_ok) umount2(m_onto.c_str(), MNT_DETACH);
    }
    // Copying is barred so that two objects can never unmount the same point.
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;
    bool ok() const { return m_ok; }

private:
    std::string m_onto;
    bool m_ok = false;
};

// The drive of a path is the mount point of its nearest existing ancestor folder. Missing files
// and folders, trailing slashes, "." and ".." therefore all resolve within the scratch tmpfs.
TEST(SystemVolumes, DriveOfIsTheMountPointOfTheNearestExistingFolder) {
    // A 1 MiB tmpfs (1 << 20 bytes) gives the test a mount point whose location it knows.
    auto volume = test_support::ScratchVolume::tmpfs(1 << 20);
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    const std::string mnt = volume.mountPoint();
    ASSERT_EQ(mkdir((mnt + "/sub").c_str(), 0755), 0);
    test_support::writeFile(mnt + "/sub/existing.bin", "x");
    platform::Volumes& volumes = platform::systemVolumes();

    // "/sub/../other.bin" resolves to mnt/other.bin, and "/no/such/folder" climbs back to mnt
    // itself, so every text in this list must give mnt.
    for (const std::string& target :
         {mnt, mnt + "/", mnt + "/new.bin", mnt + "/sub/existing.bin",
          mnt + "/no/such/folder/file.bin", mnt + "/sub/../other.bin", mnt + "/sub/./a/"}) {
        EXPECT_EQ(volumes.driveOf(target), mnt) << target;
    }
    // The folder holding the mount point is on another volume.
    EXPECT_NE(volumes.driveOf(mnt + "/../beside.bin"), mnt);
    // No part of this path exists, so the walk ends at / and its mount point.
    EXPECT_EQ(volumes.driveOf("/no-such-folder-here/file.bin"), "/");

    // A relative text is taken against the current folder.
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // getcwd fills a PATH_MAX buffer. A relative name that does not exist must land on the same
    // drive as a file beside it given with an absolute path.
    EXPECT_EQ(volumes.driveOf("not-there-yet.bin"), volumes.driveOf(std::string(cwd) + "/x"));
}

// The volume services keep what they learnt of a drive while the mount table stays the same:
// a mount or unmount since must be seen at once, also at a mount point used before.
TEST(SystemVolumes, AMountOrUnmountSinceTheLastQueryIsSeenAtOnce) {
    // The outer tmpfs holds sub, which is mounted over and unmounted in turn while the same
    // Volumes object is asked again each time.
    auto outer = test_support::ScratchVolume::tmpfs(1 << 20);
    if (!outer.ready()) GTEST_SKIP() << outer.skipReason();
    // A 16 MiB ext4 image whose label contains a blank; it is bind-mounted onto sub rather than
    // mounted there directly.
    auto labelled = test_support::ScratchVolume::ext4Image(16 << 20, "FF CACHE");
    if (!labelled.ready()) GTEST_SKIP() << labelled.skipReason();
    const std::string sub = outer.mountPoint() + "/sub";
    ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
    platform::Volumes& volumes = platform::systemVolumes();
    // Turns a volume query into one comparable text: the file-system name and volume name joined
    // by a blank, or the error's description. A tmpfs has an empty name, hence "tmpfs " with a
    // trailing blank.
    const auto fileSystemAt = [&](const std::string& drive) {
        const auto info = volumes.volumeInformation(drive);
        return info.ok() ? info.value().fileSystemName + " " + info.value().volumeName
                         : info.error().describe();
    };

    EXPECT_EQ(volumes.driveOf(sub + "/a.bin"), outer.mountPoint());
    EXPECT_EQ(fileSystemAt(outer.mountPoint()), "tmpfs ");
    {
        // The bind mount lives only inside this block, so its destructor unmounts sub before the
        // next query.
        BindMount ext4(labelled.mountPoint(), sub);
        ASSERT_TRUE(ext4.ok()) << std::strerror(errno);
        EXPECT_EQ(volumes.driveOf(sub + "/a.bin"), sub);
        EXPECT_EQ(fileSystemAt(sub), "ext4 FF CACHE");
    }
    // After the unmount, sub belongs to the outer tmpfs again, although the previous query at sub
    // found ext4.
    EXPECT_EQ(volumes.driveOf(sub + "/a.bin"), outer.mountPoint());
    // A fresh tmpfs at a mount point used before; an answer kept from the ext4 that was there
    // would show up here as the wrong file system.
    ASSERT_EQ(mount("tmpfs", sub.c_str(), "tmpfs", 0, "size=64k"), 0) << std::strerror(errno);
    EXPECT_EQ(fileSystemAt(sub), "tmpfs ");
    EXPECT_EQ(volumes.driveOf(sub + "/a.bin"), sub);
    // This mount has no guard object, so it is unmounted by hand; the check after it must see the
    // outer tmpfs again.
    ASSERT_EQ(umount2(sub.c_str(), MNT_DETACH), 0);
    EXPECT_EQ(volumes.driveOf(sub + "/a.bin"), outer.mountPoint());
}

// canEnter holds only for existing folders; a regular file, a missing name and the empty text are
// all refused.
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

// Each of the three queries on a path that does not exist must fail with the same error: kind
// Missing, operation MeasureDrive, and the path exactly as given.
TEST(SystemVolumes, QueriesOnAMissingDriveReportStatvfsErrors) {
    test_support::TempFolder folder;
    const std::string missing = folder.file("missing");
    platform::Volumes& volumes = platform::systemVolumes();
    const auto checkError = [&](const platform::OsError& error) {
        EXPECT_EQ(error.kind, platform::OsError::Kind::Missing);
        EXPECT_EQ(error.operation, platform::OsError::Operation::MeasureDrive);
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

// Binding the tmpfs onto a second folder gives two mount-table lines for one volume. The list must
// keep only the original mount point, as a RamDisk, and must show nothing from the
// pseudo-file-system trees.
TEST(SystemVolumes, TmpfsIsListedOnceAsRamDiskDespiteABindMount) {
    auto volume = test_support::ScratchVolume::tmpfs(1 << 20);
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    test_support::TempFolder bindTarget;
    BindMount bind(volume.mountPoint(), bindTarget.path());
    ASSERT_TRUE(bind.ok()) << "bind mount failed: errno " << errno;

    // drives() is read while the bind mount exists, so both mount-table lines are present for the
    // list to choose from.
    const auto drives = platform::systemVolumes().drives();
    const auto entry = std::find_if(drives.begin(), drives.end(),
                                    [&](const auto& e) { return e.drive == volume.mountPoint(); });
    ASSERT_NE(entry, drives.end());
    EXPECT_EQ(entry->kind, DriveKind::RamDisk);
    EXPECT_EQ(entry->displayName, volume.mountPoint() + " (tmpfs)");
    EXPECT_FALSE(isListed(drives, bindTarget.path()));
    for (const auto& e : drives) {
        for (const std::string hidden : {"/proc", "/sys", "/dev", "/run"}) {
            // rfind(prefix, 0) == 0 is a starts-with test, so this catches a drive inside one of
            // these roots. The separate equality check below covers the root itself, because
            // "/proc" does not start with "/proc/".
            EXPECT_NE(e.drive.rfind(hidden + "/", 0), 0u) << e.drive;
            EXPECT_NE(e.drive, hidden);
        }
    }
}

// A tmpfs has no label, so its volume name is empty and its file-system name is the mount type.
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
    // Reads at most 255 characters of the first line; if popen fails or the command prints
    // nothing, the result is empty.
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
    // blkid -p probes the device itself, so the UUID it prints comes from the superblock, not from
    // a cache.
    const std::string uuid = firstLineOfCommand("blkid -p -o value -s UUID '" + device + "'");
    // A UUID shorter than eight characters cannot yield a serial. stoul reads the first eight as
    // hex, so "8cba37d5-..." gives 0x8CBA37D5.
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
    // With a label, the display name is the label with the mount point in parentheses.
    EXPECT_EQ(entry->displayName, "FFLABEL (" + volume.mountPoint() + ")");
}

// The block device a scratch volume lives on, and its number.
struct VolumeDevice {
    std::string path;
    // Left at 0 when stat fails; ASSERT_NE(device.number, 0u) in the tests catches that case.
    dev_t number = 0;
};

// Uses the device the scratch volume reports, or the mount source from findmnt when it reports
// none. For a device node, st_rdev holds the major and minor numbers; the udev database entry name
// and the blkid cache's DEVNO below are both built from this number.
VolumeDevice deviceOf(const test_support::ScratchVolume& volume) {
    VolumeDevice device;
    device.path = volume.device().empty()
                      ? firstLineOfCommand("findmnt -n -o SOURCE '" + volume.mountPoint() + "'")
                      : volume.device();
    struct stat st {};
    if (::stat(device.path.c_str(), &st) == 0) device.number = st.st_rdev;
    return device;
}

// udev's escaping of a link name: blanks and "/" (and "\\") as \xNN.
std::string udevEscaped(const std::string& name) {
    std::string text;
    for (const char c : name) {
        // Only these three characters are escaped; every other byte, including non-ASCII ones,
        // passes through as it is.
        if (c == ' ' || c == '/' || c == '\\') {
            char code[5];
            // The cast keeps the byte non-negative so that %02x prints exactly two hex digits: a
            // blank becomes \x20 and "/" becomes \x2f. code has room for those four characters and
            // the terminator.
            std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned char>(c));
            text += code;
        } else {
            text += c;
        }
    }
    return text;
}

// The links udev would make for one device, made by the test on a system where udev does not
// run (or has not made them): /dev/disk/by-label/NAME and /dev/disk/by-uuid/ID. Only what it
// made is removed again: its two links, and the folders it had to make.
class UdevLinks {
public:
    // A folder counts as made here only when mkdir succeeds, so existing ones are left alone. Each
    // folder made is put at the front of the list, which gives innermost-first order for removal.
    UdevLinks(const std::string& device, const std::string& label, const std::string& uuid) {
        for (const char* folder : {"/dev/disk", "/dev/disk/by-label", "/dev/disk/by-uuid"}) {
            if (::mkdir(folder, 0755) == 0) m_folders.insert(m_folders.begin(), folder);
        }
        const auto link = [&](const std::string& folder, const std::string& name) {
            // An empty name makes no link, so a device without a label gets only its by-uuid link.
            if (name.empty()) return;
            const std::string path = folder + "/" + udevEscaped(name);
            // A failed symlink, for instance one where a link already exists, is added to
            // failure() instead of aborting. Its path is not recorded, so the destructor never
            // removes a link it did not make.
            if (::symlink(device.c_str(), path.c_str()) == 0) {
                m_links.push_back(path);
            } else {
                m_failure += path + ": " + std::strerror(errno) + "; ";
            }
        };
        link("/dev/disk/by-label", label);
        link("/dev/disk/by-uuid", uuid);
    }
    // Links are removed first so that the folders are empty when rmdir runs; rmdir fails on a
    // folder that still holds other entries and leaves it in place.
    ~UdevLinks() {
        for (const std::string& path : m_links) ::unlink(path.c_str());
        for (const std::string& folder : m_folders) ::rmdir(folder.c_str());
    }
    UdevLinks(const UdevLinks&) = delete;
    UdevLinks& operator=(const UdevLinks&) = delete;

    const std::string& failure() const { return m_failure; }

private:
    std::vector<std::string> m_links;
    std::vector<std::string> m_folders;  // the ones made here, innermost first
    std::string m_failure;
};

// Builds one line for comparing what root and the user see: the name, the serial as eight
// upper-case hex digits, and the file system. A failed query gives its error text, so a mismatch
// still shows the reason.
std::string figuresText(const platform::Result<platform::VolumeInformation>& info) {
    if (!info.ok()) return "error: " + info.error().describe();
    char serial[9];
    std::snprintf(serial, sizeof serial, "%08X", static_cast<unsigned>(info.value().serial));
    return "name \"" + info.value().volumeName + "\", serial " + serial + ", " +
           info.value().fileSystemName;
}

// An ordinary user cannot open the device, so its superblock is out of reach; with the links
// udev makes, the user sees the label, the serial and the file system that root sees, through
// the platform layer and through the real fillforge-cli.
TEST(SystemVolumes, AnOrdinaryUserSeesTheNamesRootSeesThroughUdevsLinks) {
    // Each case makes a labelled volume of one kind and states the label and file-system name that
    // root and the user must both see.
    const struct {
        const char* name;
        std::function<test_support::ScratchVolume()> make;
        const char* label;
        const char* fileSystem;
    } cases[] = {
        {"ext4", [] { return test_support::ScratchVolume::ext4Image(16 << 20, "FF DISK"); },
         "FF DISK", "ext4"},
        {"NTFS through ntfs-3g",
         [] { return test_support::ScratchVolume::ntfsImage(8 << 20, "", "NTFSVOL"); }, "NTFSVOL",
         "NTFS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::ScratchVolume volume = c.make();
        // GTEST_SKIP inside the loop ends the whole test, so if an NTFS volume cannot be made, the
        // test skips after the ext4 case has already run.
        if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
        // The user may enter the volume, as a mounted stick's folders can be entered.
        const std::string workFolder =
            volume.mountPoint().substr(0, volume.mountPoint().rfind('/'));
        ASSERT_EQ(::chmod(workFolder.c_str(), 0755), 0);
        ASSERT_EQ(::chmod(volume.mountPoint().c_str(), 0755), 0);
        const VolumeDevice device = deviceOf(volume);
        ASSERT_NE(device.number, 0u) << device.path;
        const std::string uuid =
            firstLineOfCommand("blkid -p -o value -s UUID '" + device.path + "'");
        // The by-uuid link needs the id, which blkid -p reads from the device as root.
        ASSERT_FALSE(uuid.empty());

        const auto asRoot = platform::systemVolumes().volumeInformation(volume.mountPoint());
        ASSERT_TRUE(asRoot.ok());
        EXPECT_EQ(asRoot.value().volumeName, c.label);
        EXPECT_EQ(asRoot.value().fileSystemName, c.fileSystem);
        // Root's answer, in the same text form, is what the user's answer is measured against.
        const std::string rootSees = figuresText(asRoot);
        // Runs the query as the ordinary user and returns its text, so each call reflects the
        // links present at that moment.
        const auto asUser = [&] {
            return test_support::runAsUser(
                test_support::kOrdinaryUser, test_support::kOrdinaryGroup, [&] {
                    return figuresText(
                        platform::systemVolumes().volumeInformation(volume.mountPoint()));
                });
        };
        // Without the links the user cannot see the names at all.
        const std::string before = asUser();
        EXPECT_NE(before, rootSees);

        // The links last until the end of this loop iteration; their destructor runs before the
        // next case makes its volume.
        UdevLinks links(device.path, c.label, uuid);
        ASSERT_EQ(links.failure(), "");
        EXPECT_EQ(asUser(), rootSees);

        // The real program as that user: what `fillforge-cli info` prints.
        const std::filesystem::path test = platform::runningProgramPath().value();
        const std::string cli =
            (test.parent_path().parent_path().parent_path() / "fillforge-cli").string();
        test_support::ChildOptions options;
        // Supplementary groups are cleared first, then the group id and the user id are dropped,
        // because after setresuid the process can no longer change its groups. Exit status 126
        // marks a failed drop.
        options.inChild = [] {
            if (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
                setresuid(65534, 65534, 65534) != 0)
                _exit(126);
        };
        const test_support::ChildResult shown =
            test_support::runChild({cli, "info", volume.mountPoint()}, options);
        EXPECT_EQ(shown.exitStatus, 0) << shown.errors;
        // Label and serial are looked for as whole report lines, each with the program's own
        // heading text and ending in a newline.
        EXPECT_NE(shown.output.find(std::string("Volum Name    ") + c.label + "\n"),
                  std::string::npos)
            << shown.output;
        char serial[9];
        // The serial is formatted as figuresText formats it: eight upper-case hex digits.
        std::snprintf(serial, sizeof serial, "%08X", static_cast<unsigned>(asRoot.value().serial));
        EXPECT_NE(shown.output.find(std::string("Serail Number ") + serial + "\n"),
                  std::string::npos)
            << shown.output;
    }
}

// The blkid cache, filled by root, gives an ordinary user the names too, when udev has none.
TEST(SystemVolumes, AnOrdinaryUserReadsTheNamesFromTheBlkidCache) {
    auto volume = test_support::ScratchVolume::ext4Image(16 << 20, "CACHED");
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    const VolumeDevice device = deviceOf(volume);
    const std::string uuid = firstLineOfCommand("blkid -p -o value -s UUID '" + device.path + "'");
    test_support::TempFolder folder;
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    const std::string cache = folder.file("blkid.tab");
    // Run as root, blkid reads the device and records what it found in the given cache file.
    ASSERT_EQ(test_support::runTool({"blkid", "-c", cache, device.path}), "");
    // The cache is made readable to all, since the lookup below runs as the ordinary user.
    ASSERT_EQ(::chmod(cache.c_str(), 0644), 0);

    platform::posix::NameSources sources;
    // Both link folders point at a name that does not exist and udev's database is switched off,
    // which leaves the cache as the only source.
    sources.byLabelFolder = folder.file("no-links");
    sources.byUuidFolder = folder.file("no-links");
    sources.blkidCache = cache;
    sources.udevDatabase = false;
    const std::string seen =
        test_support::runAsUser(test_support::kOrdinaryUser, test_support::kOrdinaryGroup, [&] {
            const platform::posix::DeviceNames names =
                platform::posix::namesWithoutOpening(device.number, device.path, sources);
            return names.label + " " + names.uuid + " " + names.type;
        });
    // The label, id and type must all come from the cache entry root wrote.
    EXPECT_EQ(seen, "CACHED " + uuid + " ext4");
}

// The blkid cache outlives the disks it describes, and device names are reused: an entry that
// contradicts the mounted volume (its type against the mount table's, its id against the one
// behind f_fsid or udev's) names another disk, and gives nothing. For a device udev described,
// the cache gives no label. What the real fillforge-cli shows an ordinary user, with the
// system's cache file (/run/blkid/blkid.tab) one that root filled for the test: libblkid reads
// no BLKID_FILE for an ordinary user, so the program runs in a mount namespace of its own whose
// /run is the test's folder. The system's own cache is not touched.
TEST(SystemVolumes, AStaleBlkidCacheEntryGivesAnOrdinaryUserNoOtherDisksNames) {
    using test_support::ScratchVolume;
    // A fixed id that belongs to none of the volumes made here; it is written into the cache for
    // the cases that model another disk.
    const std::string staleId = "5d1f8e0a-3c2b-4a69-9e47-0b8f6c2d1a33";
    const struct {
        const char* name;
        std::function<ScratchVolume()> make;
        const char* cachedType;
        bool cachedIdIsTheVolumes;  // otherwise staleId
        bool udevLinkToTheId;       // udev described the device (its by-uuid link)
        const char* labelSeen;
        const char* fileSystemSeen;
    } cases[] = {
        {"a fresh NTFS where an ext4 stick was",
         [] { return ScratchVolume::ntfsImage(8 << 20, ""); }, "ext4", false, false, "", "NTFS"},
        {"a FAT stick where an ext4 stick was",
         [] { return ScratchVolume::image(16 << 20, {"mkfs.vfat"}); }, "ext4", false, false, "",
         "FAT"},
        {"an ext4 with another id than the cached ext4's",
         [] { return ScratchVolume::ext4Image(16 << 20, ""); }, "ext4", false, false, "", "ext4"},
        {"the cached entry of this very ext4",
         [] { return ScratchVolume::ext4Image(16 << 20, ""); }, "ext4", true, false, "OLDSTICK",
         "ext4"},
        {"an ext4 udev described, without a label",
         [] { return ScratchVolume::ext4Image(16 << 20, ""); }, "ext4", true, true, "", "ext4"},
        // btrfs makes the low half of f_fsid from its UUID.
        {"the cached entry of this very btrfs",
         [] {
             return ScratchVolume::image(200 << 20, {"mkfs.btrfs", "-q"});
         },
         "btrfs", true, false, "OLDSTICK", "btrfs"},
        {"a btrfs with another id than the cached btrfs's",
         [] {
             return ScratchVolume::image(200 << 20, {"mkfs.btrfs", "-q"});
         },
         "btrfs", false, false, "", "btrfs"},
    };
    const std::filesystem::path test = platform::runningProgramPath().value();
    const std::string cli =
        (test.parent_path().parent_path().parent_path() / "fillforge-cli").string();
    std::string notMade;  // the cases this machine cannot make a volume for, and why
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchVolume volume = c.make();
        // A case whose volume cannot be made is noted and passed over rather than skipped, so the
        // remaining cases still run.
        if (!volume.ready()) {
            notMade += std::string(c.name) + ": " + volume.skipReason() + "\n";
            continue;
        }
        const std::string workFolder =
            volume.mountPoint().substr(0, volume.mountPoint().rfind('/'));
        ASSERT_EQ(::chmod(workFolder.c_str(), 0755), 0);
        // FAT takes no chmod; its mount point can be entered by everyone already.
        (void)::chmod(volume.mountPoint().c_str(), 0755);
        const VolumeDevice device = deviceOf(volume);
        ASSERT_NE(device.number, 0u) << device.path;
        const std::string ownId =
            firstLineOfCommand("blkid -p -o value -s UUID '" + device.path + "'");
        const std::string cachedId = c.cachedIdIsTheVolumes ? ownId : staleId;
        ASSERT_FALSE(cachedId.empty());
        struct stat udevLink {};
        // Where udev already made a by-uuid link for the device, the case could not test the cache
        // on its own, so it is noted and passed over.
        if (!c.udevLinkToTheId && ::lstat(("/dev/disk/by-uuid/" + ownId).c_str(), &udevLink) == 0) {
            notMade += std::string(c.name) + ": udev runs here and describes the device\n";
            continue;
        }

        // The test's own /run, with the cache as root's blkid writes it.
        test_support::TempFolder run;
        ASSERT_EQ(::chmod(run.path().c_str(), 0755), 0);
        ASSERT_EQ(::mkdir(run.file("blkid").c_str(), 0755), 0);
        char devno[32];
        // DEVNO is written as 0x followed by at least four hex digits of the device number; for
        // example, 1793 gives "0x0701".
        std::snprintf(devno, sizeof devno, "0x%04llx",
                      static_cast<unsigned long long>(device.number));
        // Writes one entry in the cache's XML-like form, naming the device OLDSTICK with the
        // case's cached id and type. Each case checks whether the program shows that label.
        test_support::writeFile(run.file("blkid/blkid.tab"),
                                std::string("<device DEVNO=\"") + devno +
                                    "\" TIME=\"1700000000.1\" LABEL=\"OLDSTICK\" UUID=\"" +
                                    cachedId + "\" TYPE=\"" + c.cachedType + "\">" + device.path +
                                    "</device>\n");
        ASSERT_EQ(::chmod(run.file("blkid/blkid.tab").c_str(), 0644), 0);
        // The links are optional, so they exist only for the case that models udev describing the
        // device, and they are removed at the end of the iteration.
        std::optional<UdevLinks> links;
        if (c.udevLinkToTheId) {
            // This makes only a by-uuid link and no label link: udev described the device but
            // found no label, so the cache's OLDSTICK must not be shown.
            links.emplace(device.path, "", ownId);
            ASSERT_EQ(links->failure(), "");
        }

        test_support::ChildOptions options;
        const std::string ownRun = run.path();
        options.inChild = [ownRun] {
            // The child gets its own mount namespace and makes every mount private, so nothing
            // propagates back to the host; then it binds the test's folder over /run. Exit status
            // 125 marks a failure in these steps.
            if (::unshare(CLONE_NEWNS) != 0 ||
                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount(ownRun.c_str(), "/run", nullptr, MS_BIND, nullptr) != 0)
                _exit(125);
            // Privileges are dropped last, because the mounts above need them.
            if (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
                setresuid(65534, 65534, 65534) != 0)
                _exit(126);
        };
        const test_support::ChildResult shown =
            test_support::runChild({cli, "info", "--json", volume.mountPoint()}, options);
        EXPECT_EQ(shown.exitStatus, 0) << shown.errors;
        // The JSON report is searched as plain text; an empty labelSeen means the label field must
        // be exactly empty.
        EXPECT_NE(shown.output.find(std::string("\"label\": \"") + c.labelSeen + "\""),
                  std::string::npos)
            << shown.output;
        EXPECT_NE(shown.output.find(std::string("\"file_system\": \"") + c.fileSystemSeen + "\""),
                  std::string::npos)
            << shown.output;
        // The serial that the fixed stale id would give, as eight hex digits, must appear nowhere
        // in the output.
        const auto staleSerial = platform::posix::serialFromVolumeId(c.cachedType, staleId);
        char serial[9];
        std::snprintf(serial, sizeof serial, "%08X", static_cast<unsigned>(*staleSerial));
        EXPECT_EQ(shown.output.find(serial), std::string::npos) << shown.output;
    }
    // The cases passed over are printed, so a run shows what it did not cover.
    if (!notMade.empty()) std::printf("Not tested here:\n%s", notMade.c_str());
    // The whole test is marked skipped, with the reasons, only when the case that expects the
    // cached label could not run.
    if (notMade.find("the cached entry of this very ext4") != std::string::npos)
        GTEST_SKIP() << notMade;
}

// udev's database, where udev ran, gives an ordinary user the names too. Where udev does not run
// (no /run/udev), root writes the entry udev would have written for the device, and removes it
// and the folders it made afterwards; where it runs, its own database is not touched.
TEST(SystemVolumes, AnOrdinaryUserReadsTheNamesFromUdevsDatabase) {
    struct stat udevFolder {};
    if (::stat("/run/udev", &udevFolder) == 0)
        GTEST_SKIP() << "udev runs here: its database stays as it is";
    auto volume = test_support::ScratchVolume::ext4Image(16 << 20, "FFUDEV");
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    const VolumeDevice device = deviceOf(volume);
    const std::string uuid = firstLineOfCommand("blkid -p -o value -s UUID '" + device.path + "'");

    // Both folders are made fresh, since /run/udev was found missing above; they are removed again
    // before the final check.
    ASSERT_EQ(::mkdir("/run/udev", 0755), 0);
    ASSERT_EQ(::mkdir("/run/udev/data", 0755), 0);
    // The entry is named "b" followed by major:minor, so a device with major 7 and minor 0 gives
    // "b7:0".
    const std::string entry = "/run/udev/data/b" + std::to_string(major(device.number)) + ":" +
                              std::to_string(minor(device.number));
    // ID_FS_LABEL_ENC carries the escaped form with \x20. The plain and encoded values both give
    // "UDEV DB", so either one satisfies the check.
    test_support::writeFile(
        entry, "E:ID_FS_LABEL=UDEV_DB\nE:ID_FS_LABEL_ENC=UDEV\\x20DB\nE:ID_FS_UUID=" + uuid +
                   "\nE:ID_FS_TYPE=ext4\n");
    ::chmod(entry.c_str(), 0644);

    test_support::TempFolder folder;
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    platform::posix::NameSources sources;
    sources.byLabelFolder = folder.file("no-links");
    sources.byUuidFolder = folder.file("no-links");
    // The links and the cache point at names that do not exist. udevDatabase is not switched off
    // here, unlike in the cache test, so the entry written above is the source being tested.
    sources.blkidCache = folder.file("no-cache");
    const std::string seen =
        test_support::runAsUser(test_support::kOrdinaryUser, test_support::kOrdinaryGroup, [&] {
            const platform::posix::DeviceNames names =
                platform::posix::namesWithoutOpening(device.number, device.path, sources);
            return names.label + " " + names.uuid + " " + names.type;
        });
    ::unlink(entry.c_str());
    ::rmdir("/run/udev/data");
    ::rmdir("/run/udev");
    // udev's database must supply the unescaped label, the UUID that blkid read, and the type.
    EXPECT_EQ(seen, "UDEV DB " + uuid + " ext4");
}

}  // namespace
