/*
 * Picks where a drive's free bytes come from by file system, and writes a serial as hex.
 */
#include "diskinfo/disk_figures.h"

#include <cstdio>

#include "platform/ascii_case.h"

namespace diskinfo {

bool spaceFromByteQuery(const std::string& fileSystemName) {
    // Upper-casing first lets "fat32" match as well.
    return platform::upperAscii(fileSystemName) == "FAT32";
}

std::uint64_t freeBytesOf(const DiskFigures& figures) {
    if (spaceFromByteQuery(figures.FileSystemName)) return figures.extended.freeBytesAvailable;
    // The cast makes the product 64-bit; for example, 512 bytes per sector times 8 sectors gives
    // 4096.
    const std::uint64_t bytesPerCluster =
        static_cast<std::uint64_t>(figures.clusters.bytesPerSector) *
        figures.clusters.sectorsPerCluster;
    return figures.clusters.freeClusters * bytesPerCluster;
}

std::string serialTextOf(std::uint32_t serial) {
    // Nine bytes hold the eight digits and the null; 0x1A prints as 0000001A.
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(serial));
    return text;
}

}  // namespace diskinfo
