#pragma once

#include <cstdint>
#include <string>

#include "platform/volumes.h"

namespace diskinfo {

// The volume and space figures of the drive probed last.
struct DiskFigures {
    std::string rootPath;  // the drive probed last (its mount point here)
    std::string VolumeName;
    std::string SerialText;  // 8 uppercase hex digits
    std::string FileSystemName;
    std::string FreeSpaceText;   // whole MiB
    std::string TotalSpaceText;  // whole MiB
    std::string FreeBytesText;   // plain decimal
    std::int64_t FreeBytes = 0;

    // Raw results of the queries, as they came.
    std::uint32_t serial = 0;
    platform::ClusterSpace clusters;
    platform::ExtendedSpace extended;
};

// True when a drive's free space is the byte query's figure, which is what this user may fill
// (a disk quota counts): FAT32's, by its exact upper-cased name. Every other file system's is its
// free clusters times the cluster size (FAT, exFAT and NTFS included).
bool spaceFromByteQuery(const std::string& fileSystemName);

// The free bytes of figures, by the rule of spaceFromByteQuery.
std::uint64_t freeBytesOf(const DiskFigures& figures);

// A serial number as exactly 8 uppercase hexadecimal digits, leading zeros kept.
std::string serialTextOf(std::uint32_t serial);

}  // namespace diskinfo
