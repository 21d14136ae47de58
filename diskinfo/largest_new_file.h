#pragma once

#include <cstdint>
#include <string>

#include "diskinfo/disk_figures.h"

namespace diskinfo {

// What a file that is to fill a drive may take.
struct DriveFillFigures {
    std::int64_t mostBytes = 0;  // all the free space this user may fill
    std::int64_t keepBack = 0;   // what must be left free: nothing, as a fill's attributes go
                                 // on before its first byte
};

// The fill figures of the drive figures were probed for.
DriveFillFigures driveFillOf(const DiskFigures& figures);

// The bytes of the largest new file this user can make, with its attributes, on a volume with
// freeBlocks blocks of blockSize bytes free to them and totalBlocks in all: on file systems that
// take the file's own block map out of the same free space (ext2, ext3, ext4), the blocks that
// map needs are left out; NTFS (ntfs-3g) and xfs keep back what a new file needs there;
// elsewhere it is all of the free space.
std::uint64_t largestNewFileBytes(const std::string& fileSystemName, std::uint64_t blockSize,
                                  std::uint64_t freeBlocks, std::uint64_t totalBlocks);

}  // namespace diskinfo
