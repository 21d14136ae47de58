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
