#include "diskinfo/disk_figures.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace diskinfo {

bool spaceFromByteQuery(const std::string& fileSystemName) {
    std::string upper = fileSystemName;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper == "FAT32";
}

std::uint64_t freeBytesOf(const DiskFigures& figures) {
    if (spaceFromByteQuery(figures.FileSystemName)) return figures.extended.freeBytesAvailable;
    const std::uint64_t bytesPerCluster =
        static_cast<std::uint64_t>(figures.clusters.bytesPerSector) *
        figures.clusters.sectorsPerCluster;
    return figures.clusters.freeClusters * bytesPerCluster;
}

std::string serialTextOf(std::uint32_t serial) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(serial));
    return text;
}

}  // namespace diskinfo
