#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/volumes.h"

// The parts of the volume figures that need no device: how ids become serials, how file-system
// types are named, which mounts a drive list shows and as what.
namespace platform::posix {

// The 32-bit serial in a volume id as libblkid writes it: FAT's and exFAT's "ABCD-1234" as it
// is, NTFS's 16 hex digits by their low 32 bits, any other id (a UUID) by its first 32 bits.
// Empty when the id holds no hex digits or anything but hex digits and dashes.
std::optional<std::uint32_t> serialFromVolumeId(const std::string& fileSystemType,
                                                const std::string& volumeId);

// The file-system name as Windows writes it where it has one ("FAT32", "exFAT", "NTFS"),
// otherwise the kernel's name. mountType comes from the mount table; probedType and
// probedVersion from libblkid (empty when unknown), which tell the FAT width and what a
// fuseblk mount holds.
std::string fileSystemNameOf(const std::string& mountType, const std::string& probedType,
                             const std::string& probedVersion);

// True unless what a blkid cache entry says of a device (its type, its id as libblkid writes it)
// contradicts what is known of the volume mounted from it now: the mount table's type (empty:
// unknown) and statvfs's f_fsid (none: unknown), which ext2/3/4, btrfs and NTFS derive from the
// volume's id. Device names are reused (loop devices, the next stick's /dev/sdb1), and the cache
// outlives the disks it describes.
bool cacheEntryFitsMount(const std::string& cachedType, const std::string& cachedId,
                         const std::string& mountType, std::optional<std::uint64_t> fsid);

// True for a mount type of FAT, however it is mounted: vfat, msdos, or FUSE's fusefat.
bool isFatMountType(const std::string& mountType);

// A name as udev writes it into a link's name or an _ENC property: "\x20" and every other
// "\xNN" back to its byte; a "\" not followed by x and two hex digits stays as it is.
std::string unescapedUdevName(const std::string& name);

// What the drive list knows about one mount.
struct MountFacts {
    std::string target;          // the mount point
    std::string fileSystemType;  // from the mount table
    bool netfs = false;          // libmount's mnt_fs_is_netfs
    bool pseudofs = false;       // libmount's mnt_fs_is_pseudofs (true for tmpfs and overlay too)
    bool blockDevice = false;    // the source is a block device
    bool removableFlag = false;  // sysfs "removable" of the device or of its disk
    std::string sysfsPath;       // the device's resolved sysfs path, empty when unknown
};

// The kind of drive a mount is, or nothing when a drive list leaves it out: kernel pseudo file
// systems, optical media, anything under /proc, /sys, /dev or /run.
std::optional<DriveKind> driveKindOf(const MountFacts& mount);

// What a drive list shows: "label (mount point)" for a labelled volume, otherwise
// "mount point (file-system name)".
std::string displayNameOf(const std::string& target, const std::string& fileSystemName,
                          const std::string& label);

}  // namespace platform::posix
