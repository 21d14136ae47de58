#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/os_error.h"

namespace platform {

// What the volume query tells about a drive.
struct VolumeInformation {
    std::string volumeName;      // the label, empty when it cannot be read
    std::uint32_t serial = 0;    // the volume serial as Windows would show it
    std::string fileSystemName;  // "FAT32", "NTFS", "exFAT", "ext4", "tmpfs", ...
};

// The cluster query: whole clusters free to this user and in all.
struct ClusterSpace {
    std::uint32_t sectorsPerCluster = 0;
    std::uint32_t bytesPerSector = 0;
    std::uint64_t freeClusters = 0;
    std::uint64_t totalClusters = 0;
};

// The extended (byte) query.
struct ExtendedSpace {
    std::uint64_t freeBytesAvailable = 0;  // what this user may still fill
    std::uint64_t totalBytes = 0;
    std::uint64_t totalFreeBytes = 0;  // including space reserved for root
};

enum class DriveKind { Unknown, Removable, Fixed, Remote, RamDisk };

// One entry of the drive list.
struct DriveEntry {
    std::string drive;        // the drive's name: its mount point
    std::string displayName;  // what a list shows for it
    DriveKind kind = DriveKind::Unknown;
};

// The volume services. A drive is named by its mount point here (a drive letter on Windows).
class Volumes {
public:
    virtual ~Volumes() = default;

    // The drive holding a target text: the mount point of the target's folder (the target itself
    // when it is a folder; a link at the target is not followed), or of the nearest existing
    // folder above it, the text taken relative to the current folder when it is not absolute.
    virtual std::string driveOf(const std::string& targetText) = 0;

    // True when the drive's root folder can be entered. Changes no process-wide state.
    virtual bool canEnter(const std::string& drive) = 0;

    virtual Result<VolumeInformation> volumeInformation(const std::string& drive) = 0;
    virtual Result<ClusterSpace> clusterSpace(const std::string& drive) = 0;
    virtual Result<ExtendedSpace> extendedSpace(const std::string& drive) = 0;

    // The mounted volumes a user would pick from, in mount-table order.
    virtual std::vector<DriveEntry> drives() = 0;
};

// The operating system's volumes; lives for the whole program.
Volumes& systemVolumes();

}  // namespace platform
