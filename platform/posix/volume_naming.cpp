#include "platform/posix/volume_naming.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "platform/ascii_case.h"

namespace platform::posix {
namespace {

template <std::size_t N>
bool isOneOf(const std::string& text, const std::array<std::string_view, N>& names) {
    return std::find(names.begin(), names.end(), text) != names.end();
}

// True when path is folder itself or lies below it.
bool isAtOrUnder(const std::string& path, std::string_view folder) {
    if (path.compare(0, folder.size(), folder) != 0) {
        return false;
    }
    return path.size() == folder.size() || path[folder.size()] == '/';
}

// True when a sysfs device path runs through a USB bus ("/usb1/", "/usb2/", ...).
bool isOnUsb(const std::string& sysfsPath) {
    for (std::size_t at = sysfsPath.find("/usb"); at != std::string::npos;
         at = sysfsPath.find("/usb", at + 1)) {
        const std::size_t next = at + 4;
        if (next < sysfsPath.size() && std::isdigit(static_cast<unsigned char>(sysfsPath[next]))) {
            return true;
        }
    }
    return false;
}

constexpr std::array<std::string_view, 3> kNtfsTypes{"ntfs", "ntfs3", "ntfs-3g"};
constexpr std::array<std::string_view, 3> kFatTypes{"vfat", "msdos", "fat"};
constexpr std::array<std::string_view, 2> kOpticalTypes{"iso9660", "udf"};
constexpr std::array<std::string_view, 2> kRamTypes{"tmpfs", "ramfs"};
constexpr std::array<std::string_view, 19> kNetworkTypes{
    "cifs",      "smb3",           "smbfs",          "nfs",     "nfs4",
    "sshfs",     "fuse.sshfs",     "ncpfs",          "afs",     "9p",
    "ceph",      "glusterfs",      "fuse.glusterfs", "davfs",   "fuse.rclone",
    "fuse.s3fs", "fuse.curlftpfs", "lustre",         "virtiofs"};
// Local file systems without a block device as their source; libmount counts overlay as pseudo.
constexpr std::array<std::string_view, 3> kLocalWithoutDevice{"overlay", "zfs", "aufs"};
constexpr std::array<std::string_view, 24> kPseudoTypes{
    "proc",     "sysfs",      "devtmpfs",  "devpts",      "cgroup", "cgroup2",
    "mqueue",   "debugfs",    "tracefs",   "securityfs",  "pstore", "bpf",
    "configfs", "fusectl",    "hugetlbfs", "binfmt_misc", "autofs", "efivarfs",
    "nsfs",     "rpc_pipefs", "selinuxfs", "nfsd",        "rootfs", "fuse.portal"};
constexpr std::array<std::string_view, 4> kHiddenFolders{"/proc", "/sys", "/dev", "/run"};

// The family a file-system type belongs to as far as one driver mounts all of it: ext4 mounts
// ext2 and ext3, "ntfs3" is NTFS, and a FUSE mount's subtype names what it serves.
std::string typeFamilyOf(std::string type) {
    type = lowerAscii(type);
    if (type.starts_with("fuse.")) type.erase(0, 5);
    if (type == "ext2" || type == "ext3" || type == "ext4" || type == "ext4dev" ||
        type == "fuse2fs")
        return "ext";
    if (isOneOf(type, kFatTypes) || type == "fusefat") return "fat";
    if (isOneOf(type, kNtfsTypes)) return "ntfs";
    if (type == "exfat-fuse") return "exfat";
    return type;
}

// The 16 bytes of a UUID written as hex digits with or without dashes; none for anything else.
std::optional<std::array<std::uint8_t, 16>> uuidBytesOf(const std::string& text) {
    std::array<std::uint8_t, 16> bytes{};
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '-') continue;
        if (count == 32 || !std::isxdigit(static_cast<unsigned char>(text[at])))
            return std::nullopt;
        const int digit = std::stoi(std::string(1, text[at]), nullptr, 16);
        bytes[count / 2] = static_cast<std::uint8_t>(bytes[count / 2] << 4 | digit);
        ++count;
    }
    if (count != 32) return std::nullopt;
    return bytes;
}

std::uint32_t littleEndian32(const std::array<std::uint8_t, 16>& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 |
           std::uint32_t{bytes[at + 2]} << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

std::uint32_t bigEndian32(const std::array<std::uint8_t, 16>& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
}

}  // namespace

bool cacheEntryFitsMount(const std::string& cachedType, const std::string& cachedId,
                         const std::string& mountType, std::optional<std::uint64_t> fsid) {
    const std::string mounted = lowerAscii(mountType);
    const std::string cached = typeFamilyOf(cachedType);
    if (!cachedType.empty() && !mounted.empty()) {
        if (mounted == "fuseblk") {
            // What Debian's FUSE block drivers serve: ntfs-3g, exfat-fuse.
            if (cached != "ntfs" && cached != "exfat" && cached != "fat") return false;
        } else if (mounted != "fuse" && cached != typeFamilyOf(mounted)) {
            return false;
        }
    }
    if (!fsid || cachedId.empty()) return true;
    // Where the kernel makes f_fsid from the volume's id, the id must give this f_fsid.
    const std::string family = typeFamilyOf(mounted.empty() ? cachedType : mountType);
    if (family == "ext" || family == "btrfs") {
        const auto bytes = uuidBytesOf(cachedId);
        if (!bytes) return false;
        if (family == "ext") {
            // Both 64-bit halves of the UUID, little-endian, XORed.
            const std::uint64_t low = littleEndian32(*bytes, 0) ^ littleEndian32(*bytes, 8);
            const std::uint64_t high = littleEndian32(*bytes, 4) ^ littleEndian32(*bytes, 12);
            return *fsid == (high << 32 | low);
        }
        // btrfs mixes the subvolume into the high half; the low half is the UUID's.
        return static_cast<std::uint32_t>(*fsid) ==
               (bigEndian32(*bytes, 0) ^ bigEndian32(*bytes, 8));
    }
    if (family == "ntfs" && !mounted.starts_with("fuse")) {
        // The kernel's NTFS drivers give the 64-bit serial; FUSE gives no f_fsid.
        const auto serial = serialFromVolumeId("ntfs", cachedId);
        return serial && static_cast<std::uint32_t>(*fsid) == *serial;
    }
    return true;
}

bool isFatMountType(const std::string& mountType) { return typeFamilyOf(mountType) == "fat"; }

std::optional<std::uint32_t> serialFromVolumeId(const std::string& fileSystemType,
                                                const std::string& volumeId) {
    std::string digits;
    for (const char c : volumeId) {
        if (c == '-') {
            continue;
        }
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return std::nullopt;
        }
        digits += c;
    }
    if (digits.empty()) {
        return std::nullopt;
    }
    if (digits.size() > 8) {
        // NTFS keeps a 64-bit serial and Windows shows its low half; a UUID starts with its first.
        digits = isOneOf(lowerAscii(fileSystemType), kNtfsTypes) ? digits.substr(digits.size() - 8)
                                                                 : digits.substr(0, 8);
    }
    return static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16));
}

std::string fileSystemNameOf(const std::string& mountType, const std::string& probedType,
                             const std::string& probedVersion) {
    std::string type = lowerAscii(mountType);
    // A FUSE block mount (ntfs-3g, exfat-fuse) says only "fuseblk"; the superblock tells more.
    if ((type.empty() || type == "fuseblk") && !probedType.empty()) {
        type = lowerAscii(probedType);
    }
    if (typeFamilyOf(type) == "fat") {
        const std::string version = upperAscii(probedVersion);
        if (version == "FAT32" || version == "FAT16" || version == "FAT12") {
            return version;
        }
        return "FAT";
    }
    if (type == "exfat") {
        return "exFAT";
    }
    if (isOneOf(type, kNtfsTypes)) {
        return "NTFS";
    }
    const bool mountTypeSaysLittle = mountType.empty() || mountType == "fuseblk";
    return mountTypeSaysLittle && !probedType.empty() ? probedType : mountType;
}

std::string unescapedUdevName(const std::string& name) {
    std::string text;
    for (std::size_t at = 0; at < name.size(); ++at) {
        if (name[at] == '\\' && at + 3 < name.size() && name[at + 1] == 'x' &&
            std::isxdigit(static_cast<unsigned char>(name[at + 2])) &&
            std::isxdigit(static_cast<unsigned char>(name[at + 3]))) {
            text += static_cast<char>(std::stoi(name.substr(at + 2, 2), nullptr, 16));
            at += 3;
        } else {
            text += name[at];
        }
    }
    return text;
}

std::optional<DriveKind> driveKindOf(const MountFacts& mount) {
    for (const std::string_view folder : kHiddenFolders) {
        if (isAtOrUnder(mount.target, folder)) {
            return std::nullopt;
        }
    }
    const std::string type = lowerAscii(mount.fileSystemType);
    if (isOneOf(type, kOpticalTypes)) {
        return std::nullopt;
    }
    // Before the pseudo test: libmount counts tmpfs and ramfs as pseudo file systems.
    if (isOneOf(type, kRamTypes)) {
        return DriveKind::RamDisk;
    }
    if (mount.netfs || isOneOf(type, kNetworkTypes)) {
        return DriveKind::Remote;
    }
    if (isOneOf(type, kLocalWithoutDevice)) {
        return DriveKind::Fixed;
    }
    if (mount.pseudofs || isOneOf(type, kPseudoTypes)) {
        return std::nullopt;
    }
    if (mount.blockDevice) {
        return mount.removableFlag || isOnUsb(mount.sysfsPath) ? DriveKind::Removable
                                                               : DriveKind::Fixed;
    }
    return DriveKind::Unknown;
}

std::string displayNameOf(const std::string& target, const std::string& fileSystemName,
                          const std::string& label) {
    if (!label.empty()) {
        return label + " (" + target + ")";
    }
    if (fileSystemName.empty()) {
        return target;
    }
    return target + " (" + fileSystemName + ")";
}

}  // namespace platform::posix
