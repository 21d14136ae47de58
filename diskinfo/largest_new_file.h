#pragma once

#include <cstdint>
#include <string>

namespace diskinfo {

// The bytes of the largest new file this user can make on a volume with freeBlocks blocks of
// blockSize bytes free to them and totalBlocks in all: on file systems that take the file's own
// block map out of the same free space (ext2, ext3, ext4), the blocks that map needs are left
// out; elsewhere it is all of the free space.
std::uint64_t largestNewFileBytes(const std::string& fileSystemName, std::uint64_t blockSize,
                                  std::uint64_t freeBlocks, std::uint64_t totalBlocks);

}  // namespace diskinfo
