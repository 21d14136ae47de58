// The volume services on Linux: mounts from libmount, labels and ids from libblkid (or, for an
// ordinary user, from udev and the blkid cache), space from statvfs. A drive is named by its mount
// point.
#include <blkid/blkid.h>
#include <fcntl.h>
#include <libmount/libmount.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <memory>
#include <set>
#include <utility>

#include "platform/posix/device_names.h"
#include "platform/posix/errno_kinds.h"
#include "platform/posix/mount_table_cache.h"
#include "platform/posix/mount_type.h"
#include "platform/posix/ntfs_attribute_word.h"
#include "platform/posix/user_quota.h"
#include "platform/posix/volume_naming.h"
#include "platform/volumes.h"

namespace platform {
namespace {

struct IterDeleter {
    void operator()(libmnt_iter* iter) const { mnt_free_iter(iter); }
};
struct ProbeDeleter {
    void operator()(blkid_struct_probe* probe) const { blkid_free_probe(probe); }
};
struct FreeDeleter {
    void operator()(char* text) const { free(text); }
};

std::string textOf(const char* text) { return text ? text : ""; }

// The mounts of this process; the error when the table cannot be read.
std::string resolvedPath(const std::string& path) {
    std::unique_ptr<char, FreeDeleter> resolved(realpath(path.c_str(), nullptr));
    return resolved ? std::string(resolved.get()) : path;
}

bool isFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The path without its last component; "/" stays "/".
std::string parentOf(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) {
        return "/";
    }
    return path.substr(0, slash);
}

// The table entry of the mount holding path, the top one where mounts are stacked; null when
// the table has none.
libmnt_fs* mountHolding(libmnt_table* table, const std::string& path) {
    return mnt_table_find_mountpoint(table, resolvedPath(path).c_str(), MNT_ITER_BACKWARD);
}

using Superblock = posix::DeviceNames;

Superblock probeSuperblock(const std::string& device) {
    Superblock found;
    std::unique_ptr<blkid_struct_probe, ProbeDeleter> probe(
        blkid_new_probe_from_filename(device.c_str()));
    if (!probe) {
        return found;  // no read access (not root), or no such device
    }
    blkid_probe_enable_superblocks(probe.get(), 1);
    blkid_probe_set_superblocks_flags(probe.get(), BLKID_SUBLKS_LABEL | BLKID_SUBLKS_UUID |
                                                       BLKID_SUBLKS_TYPE | BLKID_SUBLKS_VERSION);
    if (blkid_do_safeprobe(probe.get()) != 0) {
        return found;
    }
    const auto lookup = [&](const char* name) {
        const char* data = nullptr;
        std::size_t length = 0;
        if (blkid_probe_lookup_value(probe.get(), name, &data, &length) != 0 || !data) {
            return std::string();
        }
        return std::string(data);  // NUL-terminated; length counts the NUL
    };
    found.label = lookup("LABEL");
    found.uuid = lookup("UUID");
    found.type = lookup("TYPE");
    found.version = lookup("VERSION");
    return found;
}

// What the device's superblock says, read by root; for an ordinary user, who cannot open the
// device, what the system offers every user (udev, the blkid cache) instead.
// mounted is what the mount table and statvfs say, which the blkid cache must not contradict.
Superblock namesOfDevice(const std::string& device, dev_t deviceNumber,
                         const posix::MountedVolume& mounted) {
    if (device.empty()) return {};
    Superblock names = probeSuperblock(device);
    if (names.empty()) names = posix::namesWithoutOpening(deviceNumber, device, {}, mounted);
    return names;
}

// The user who mounted a FUSE file system (its user_id option); root when it says none.
unsigned fuseOwnerOf(libmnt_fs* fs) {
    char* value = nullptr;
    std::size_t length = 0;
    if (mnt_fs_get_option(fs, "user_id", &value, &length) != 0 || !value) return 0;
    const std::string digits(value, length);
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return static_cast<unsigned>(std::stoul(digits));
}

// The mount's type and its f_fsid, for namesOfDevice.
posix::MountedVolume mountedVolumeOf(libmnt_fs* fs, const struct statvfs* vfs) {
    posix::MountedVolume mounted;
    mounted.mountType = textOf(mnt_fs_get_fstype(fs));
    struct statvfs own {};
    if (!vfs && statvfs(textOf(mnt_fs_get_target(fs)).c_str(), &own) == 0) vfs = &own;
    if (vfs) mounted.fsid = vfs->f_fsid;
    return mounted;
}

// The block device a mount comes from, empty when its source is none (tmpfs, network shares).
std::string blockSourceOf(libmnt_fs* fs, dev_t* deviceNumber) {
    const std::string source = textOf(mnt_fs_get_srcpath(fs));
    struct stat st {};
    if (source.empty() || stat(source.c_str(), &st) != 0 || !S_ISBLK(st.st_mode)) {
        return {};
    }
    if (deviceNumber) {
        *deviceNumber = st.st_rdev;
    }
    return source;
}

std::string firstLineOf(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// Fills in what sysfs says about a block device: its device path and whether it or, for a
// partition, its disk is removable.
void readSysfsFacts(dev_t device, posix::MountFacts& facts) {
    const std::string link =
        "/sys/dev/block/" + std::to_string(major(device)) + ":" + std::to_string(minor(device));
    const std::string devicePath = resolvedPath(link);
    if (devicePath == link) {
        return;
    }
    facts.sysfsPath = devicePath;
    struct stat st {};
    const bool isPartition = stat((devicePath + "/partition").c_str(), &st) == 0;
    const std::string disk = isPartition ? parentOf(devicePath) : devicePath;
    facts.removableFlag = firstLineOf(disk + "/removable") == "1";
}

class PosixVolumes final : public Volumes {
public:
    std::string driveOf(const std::string& targetText) override {
        std::string path = targetText;
        if (path.empty() || path.front() != '/') {
            char cwd[PATH_MAX];
            const std::string base = getcwd(cwd, sizeof cwd) ? std::string(cwd) : std::string("/");
            path = path.empty() ? base : base + "/" + path;
        }
        // The target's folder: the target itself only when it is a folder (a link to one is not
        // followed: the writer replaces the link in the folder it is in), else the folder it is
        // in, or the nearest one of those that exists.
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) path = parentOf(path);
        while (path != "/" && !isFolder(path)) {
            path = parentOf(path);
        }
        const std::string folder = resolvedPath(path);
        if (auto table = m_mounts.table(); table.ok()) {
            if (libmnt_fs* fs = mountHolding(table.value(), folder)) {
                return textOf(mnt_fs_get_target(fs));
            }
        }
        std::unique_ptr<char, FreeDeleter> mountPoint(mnt_get_mountpoint(folder.c_str()));
        return mountPoint ? std::string(mountPoint.get()) : std::string("/");
    }

    bool canEnter(const std::string& drive) override {
        if (drive.empty()) {
            return false;
        }
        // O_PATH: entering a folder needs search permission, not read permission.
        const int fd = open(drive.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        close(fd);
        return access(drive.c_str(), X_OK) == 0;
    }

    Result<VolumeInformation> volumeInformation(const std::string& drive) override {
        auto table = m_mounts.table();
        if (!table.ok()) {
            return table.error();
        }
        if (const VolumeInformation* known = m_mounts.knownInformation(drive)) {
            return *known;
        }
        struct statvfs vfs {};
        if (statvfs(drive.c_str(), &vfs) != 0) {
            return posix::errorOf(errno, OsError::Operation::MeasureDrive, "statvfs", drive);
        }
        libmnt_fs* fs = mountHolding(table.value(), drive);
        if (!fs) {
            return posix::errorOf(ENOENT, OsError::Operation::MeasureDrive,
                                  "mnt_table_find_mountpoint", drive);
        }
        dev_t deviceNumber = 0;
        const std::string device = blockSourceOf(fs, &deviceNumber);
        const std::string mountType = textOf(mnt_fs_get_fstype(fs));
        // FAT through FUSE names no source in the table; its process names the image.
        const Superblock superblock =
            device.empty() && mountType.starts_with("fuse.") && posix::isFatMountType(mountType)
                ? probeSuperblock(
                      posix::fusefatImageServing(textOf(mnt_fs_get_target(fs)), fuseOwnerOf(fs)))
                : namesOfDevice(device, deviceNumber, mountedVolumeOf(fs, &vfs));

        VolumeInformation info;
        info.volumeName = superblock.label;
        info.fileSystemName =
            posix::fileSystemNameOf(mountType, superblock.type, superblock.version);
        // An ordinary user cannot probe the device of an ntfs-3g mount, but its root folder
        // answers with the volume's own attribute word.
        if ((info.fileSystemName == "fuseblk" || info.fileSystemName == "fuse") &&
            posix::ntfsAttributeWordAt(drive))
            info.fileSystemName = "NTFS";
        const auto serial = posix::serialFromVolumeId(info.fileSystemName, superblock.uuid);
        info.serial = serial ? *serial : static_cast<std::uint32_t>(vfs.f_fsid);
        // Kept for a mount point only: the same text names the same volume until the table
        // changes. (A folder inside a drive could be removed without that.)
        if (textOf(mnt_fs_get_target(fs)) == drive) {
            m_mounts.remember(drive, info);
        }
        return info;
    }

    Result<ClusterSpace> clusterSpace(const std::string& drive) override {
        struct statvfs vfs {};
        if (statvfs(drive.c_str(), &vfs) != 0) {
            return posix::errorOf(errno, OsError::Operation::MeasureDrive, "statvfs", drive);
        }
        ClusterSpace space;
        space.sectorsPerCluster = 1;
        space.bytesPerSector = static_cast<std::uint32_t>(vfs.f_frsize);
        space.freeClusters = vfs.f_bavail;  // root-reserved blocks are not free to us
        space.totalClusters = vfs.f_blocks;
        // Nor is what this user's disk quota does not allow.
        if (const auto quota = posix::quotaRoomBytes(drive); quota && vfs.f_frsize > 0)
            space.freeClusters = std::min<std::uint64_t>(space.freeClusters, *quota / vfs.f_frsize);
        return space;
    }

    Result<ExtendedSpace> extendedSpace(const std::string& drive) override {
        struct statvfs vfs {};
        if (statvfs(drive.c_str(), &vfs) != 0) {
            return posix::errorOf(errno, OsError::Operation::MeasureDrive, "statvfs", drive);
        }
        const std::uint64_t fragment = vfs.f_frsize;
        ExtendedSpace space;
        space.freeBytesAvailable = vfs.f_bavail * fragment;
        if (const auto quota = posix::quotaRoomBytes(drive))
            space.freeBytesAvailable = std::min(space.freeBytesAvailable, *quota);
        space.totalBytes = vfs.f_blocks * fragment;
        space.totalFreeBytes = vfs.f_bfree * fragment;
        return space;
    }

    std::vector<DriveEntry> drives() override {
        std::vector<DriveEntry> entries;
        auto table = m_mounts.table();
        if (!table.ok()) {
            return entries;
        }
        std::unique_ptr<libmnt_iter, IterDeleter> iter(mnt_new_iter(MNT_ITER_FORWARD));
        // A volume is its device number, and for btrfs its subvolume (which shares the number).
        std::set<std::pair<dev_t, std::string>> listed;
        libmnt_fs* fs = nullptr;
        while (iter && mnt_table_next_fs(table.value(), iter.get(), &fs) == 0) {
            posix::MountFacts facts;
            facts.target = textOf(mnt_fs_get_target(fs));
            facts.fileSystemType = textOf(mnt_fs_get_fstype(fs));
            facts.netfs = mnt_fs_is_netfs(fs) != 0;
            facts.pseudofs = mnt_fs_is_pseudofs(fs) != 0;
            dev_t blockDevice = 0;
            const std::string device = blockSourceOf(fs, &blockDevice);
            facts.blockDevice = !device.empty();
            if (facts.blockDevice) {
                readSysfsFacts(blockDevice, facts);
            }
            const auto kind = posix::driveKindOf(facts);
            if (!kind) {
                continue;
            }
            if (!listed.insert({volumeNumberOf(fs, facts.target), subvolumeOf(fs)}).second) {
                continue;  // a bind mount of a volume listed already
            }
            const Superblock superblock =
                device.empty() ? Superblock{}
                               : namesOfDevice(device, blockDevice, mountedVolumeOf(fs, nullptr));
            const std::string name =
                posix::fileSystemNameOf(facts.fileSystemType, superblock.type, superblock.version);
            entries.push_back(
                {facts.target, posix::displayNameOf(facts.target, name, superblock.label), *kind});
        }
        return entries;
    }

private:
    // The device number of the mounted file system, from the mount table where it tells one.
    static dev_t volumeNumberOf(libmnt_fs* fs, const std::string& target) {
        if (const dev_t number = mnt_fs_get_devno(fs); number != 0) {
            return number;
        }
        struct stat st {};
        return stat(target.c_str(), &st) == 0 ? st.st_dev : 0;
    }

    static std::string subvolumeOf(libmnt_fs* fs) {
        char* value = nullptr;
        std::size_t length = 0;
        if (mnt_fs_get_option(fs, "subvolid", &value, &length) != 0 || !value) {
            return {};
        }
        return std::string(value, length);
    }

    posix::MountTableCache m_mounts;
};

}  // namespace

Volumes& systemVolumes() {
    static PosixVolumes volumes;
    return volumes;
}

}  // namespace platform
