#include "diskinfo/largest_new_file.h"

#include <gtest/gtest.h>

namespace {

// The block counts are those of fresh 1 GiB volumes made here, and the answers the largest files
// that could really be written on them.
TEST(LargestNewFile, LeavesOutTheBlocksTheFilesOwnMapNeeds) {
    struct Case {
        const char* fileSystem;
        std::uint64_t blockSize, freeBlocks, totalBlocks, fileBlocks;
    };
    const Case cases[] = {
        // Indirect blocks: 1 single, and 1 double with 238 below it.
        {"ext2", 4096, 244594, 257707, 244354},
        {"ext3", 4096, 244594, 257707, 244354},
        // A file of 12 blocks or fewer keeps its map in the inode.
        {"ext2", 4096, 12, 257707, 12},
        // One leaf of extents.
        {"ext4", 4096, 231986, 249195, 231985},
        {"ext4", 1024, 956098, 1012636, 956097},
        // NTFS (ntfs-3g) keeps back the 48 KiB the MFT grows by for a fresh volume's first file:
        // volumes of 64 MiB, 300 MiB, 1 GiB and 4 GiB.
        {"NTFS", 4096, 15758, 16384, 15746},
        {"NTFS", 4096, 76301, 76800, 76289},
        {"NTFS", 4096, 260713, 262144, 260701},
        {"NTFS", 4096, 1043189, 1048576, 1043177},
        {"NTFS", 1024, 63042, 65536, 62994},
        // xfs keeps 4 blocks for the map (the tag goes on first, while there is room): 300 MiB,
        // 1 GiB, 4 GiB, and a 1 GiB volume with every other one of 3,000 small files deleted.
        {"xfs", 4096, 56087, 76800, 56083},
        {"xfs", 4096, 235783, 262144, 235779},
        {"xfs", 4096, 1016730, 1048576, 1016726},
        {"xfs", 4096, 230891, 262144, 230887},
        {"NTFS", 4096, 5, 16384, 0},
        // No map of its own.
        {"tmpfs", 4096, 16384, 16384, 16384},
        {"FAT32", 4096, 1000, 2000, 1000},
        {"ext4", 4096, 0, 249195, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fileSystem) + " " + std::to_string(c.freeBlocks));
        EXPECT_EQ(
            diskinfo::largestNewFileBytes(c.fileSystem, c.blockSize, c.freeBlocks, c.totalBlocks),
            c.fileBlocks * c.blockSize);
    }
}

}  // namespace
