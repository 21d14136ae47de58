#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

// A block device's names as every user may read them, without opening the device.
namespace platform::posix {

// What is known of a volume's superblock: label, id, file-system type and version (FAT width).
// Empty texts for what is not known.
struct DeviceNames {
    std::string label;
    std::string uuid;
    std::string type;
    std::string version;

    bool empty() const { return label.empty() && uuid.empty() && type.empty(); }
    // Fills in from other what this one does not know.
    void fillFrom(const DeviceNames& other);
};

// Where the names are looked for; the system's places unless a test names its own.
struct NameSources {
    std::string byLabelFolder = "/dev/disk/by-label";
    std::string byUuidFolder = "/dev/disk/by-uuid";
    std::string blkidCache;  // empty: the system's cache (libblkid's default)
    bool udevDatabase = true;
};

// What is known of the volume mounted from the device now, to check the blkid cache against.
struct MountedVolume {
    std::string mountType;              // the mount table's type; empty when unknown
    std::optional<std::uint64_t> fsid;  // statvfs's f_fsid of the mount; none when unknown
};

// The names of the block device with number device (at devicePath): first from udev's database
// (libudev), then from udev's links in /dev/disk/by-label and /dev/disk/by-uuid that lead to it,
// then from the blkid cache, each filling in what the ones before did not know. A cache entry
// that contradicts udev's id or the mounted volume (cacheEntryFitsMount) is not used, and for a
// device udev described the cache gives no label: an unlabelled volume has none there, and a
// stale entry's would be another disk's. On a system without udev and without a fitting cache
// entry, nothing.
DeviceNames namesWithoutOpening(dev_t device, const std::string& devicePath,
                                const NameSources& sources = {}, const MountedVolume& mounted = {});

}  // namespace platform::posix
