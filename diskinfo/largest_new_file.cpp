// How much of a drive's free space one new file can have: the free space less what the file
// system takes out of it for that file's own map, so that a file of the figure fits whole (the
// figures it was measured against are in tests/diskinfo: fill_drive_test.cpp and
// largest_new_file_test.cpp).
//
// ext2 and ext3 map a file's blocks through indirect blocks: 12 block numbers in the inode, then
// one single-indirect block for the next blockSize/4, a double-indirect tree for the next
// (blockSize/4)^2, and a triple one beyond. Those blocks come out of the same free space, so a
// file of exactly the free space cannot be written. This count is exact.
//
// ext4 maps a file by extents. Up to 4 fit in the inode; more need leaf blocks of
// (blockSize - 12) / 12 extents each, and more than 4 leaves an index level above them. The
// number of extents of a file as large as the free space is estimated from the geometry: one
// per 32,767 blocks (the longest extent of reserved space; the writer reserves first), plus one
// for every place where a fresh volume's free space is broken: the backup superblocks (groups 0,
// 1 and the powers of 3, 5 and 7), the metadata of each flexible group of 16 block groups and
// the journal. A drive whose free space is fragmented can need more extents than that; the
// reservation made before the first block is written then refuses the file at once, naming the
// space there really is, instead of failing after writing nearly all of it.
//
// NTFS through ntfs-3g cannot reserve space, so its figure must be right by itself: the first
// new file of a fresh volume grows the MFT by 48 KiB out of the free space, which are kept back.
// A volume whose MFT still has free records needs none of it; a fragmented file's run list then
// takes a few clusters of it instead.
//
// xfs lets a file have all of its free space but 4 blocks, which every allocation keeps for the
// file's own block map. Its user.DOSATTRIB tag needs more blocks free for its transaction (a full
// xfs refuses it with ENOSPC), which a file of the figure has: it is made as a drive fill, whose
// attributes go on before its first byte.
//
// Other file systems (tmpfs, FAT, btrfs, ...) are given all of their free space.
#include "diskinfo/largest_new_file.h"

#include <algorithm>
#include <limits>

namespace diskinfo {
namespace {

std::uint64_t divideUp(std::uint64_t value, std::uint64_t by) { return (value + by - 1) / by; }

// The indirect blocks an ext2/ext3 file of dataBlocks blocks needs.
std::uint64_t indirectBlocks(std::uint64_t dataBlocks, std::uint64_t blockSize) {
    const std::uint64_t perBlock = blockSize / 4;
    if (dataBlocks <= 12) return 0;
    std::uint64_t rest = dataBlocks - 12;
    std::uint64_t map = 1;  // the single-indirect block
    if (rest <= perBlock) return map;
    rest -= perBlock;
    const std::uint64_t inDouble = std::min(rest, perBlock * perBlock);
    map += 1 + divideUp(inDouble, perBlock);
    if (rest <= perBlock * perBlock) return map;
    rest -= perBlock * perBlock;
    return map + 1 + divideUp(rest, perBlock * perBlock) + divideUp(rest, perBlock);
}

// Groups 0 and 1 and the powers of 3, 5 and 7 below groups: where backup superblocks lie.
std::uint64_t backupSuperblockGroups(std::uint64_t groups) {
    std::uint64_t count = std::min<std::uint64_t>(groups, 2);
    for (const std::uint64_t base : {3, 5, 7})
        for (std::uint64_t group = base; group < groups; group *= base) ++count;
    return count;
}

// The extent-tree blocks an ext4 file of dataBlocks blocks needs, on a volume of totalBlocks.
std::uint64_t extentTreeBlocks(std::uint64_t dataBlocks, std::uint64_t blockSize,
                               std::uint64_t totalBlocks) {
    constexpr std::uint64_t kLongestExtent = 32767;
    constexpr std::uint64_t kInInode = 4;
    constexpr std::uint64_t kGroupsPerFlexGroup = 16;
    const std::uint64_t blocksPerGroup = 8 * blockSize;  // one bitmap block per group
    const std::uint64_t groups = divideUp(totalBlocks, blocksPerGroup);
    const std::uint64_t breaks =
        backupSuperblockGroups(groups) + divideUp(groups, kGroupsPerFlexGroup) + 1;
    const std::uint64_t extents = divideUp(dataBlocks, kLongestExtent) + breaks;
    if (extents <= kInInode) return 0;
    const std::uint64_t perBlock = (blockSize - 12) / 12;
    std::uint64_t level = divideUp(extents, perBlock);
    std::uint64_t tree = level;
    // Index levels until what is left fits into the inode.
    while (level > kInInode) {
        level = divideUp(level, perBlock);
        tree += level;
    }
    return tree;
}

constexpr std::uint64_t kNtfsNewFileBytes = 48 * 1024;
constexpr std::uint64_t kXfsMapBlocks = 4;

// The bytes of freeBlocks blocks, less kept (never below none).
std::uint64_t freeBytesLess(std::uint64_t blockSize, std::uint64_t freeBlocks, std::uint64_t kept) {
    const std::uint64_t free = freeBlocks * blockSize;
    return free > kept ? free - kept : 0;
}

}  // namespace

DriveFillFigures driveFillOf(const DiskFigures& figures) {
    const std::uint64_t free = freeBytesOf(figures);
    // Nothing is kept back for the attributes: a fill sets them before its first byte.
    return {static_cast<std::int64_t>(
                std::min<std::uint64_t>(free, std::numeric_limits<std::int64_t>::max())),
            0};
}

std::uint64_t largestNewFileBytes(const std::string& fileSystemName, std::uint64_t blockSize,
                                  std::uint64_t freeBlocks, std::uint64_t totalBlocks) {
    if (fileSystemName == "NTFS") return freeBytesLess(blockSize, freeBlocks, kNtfsNewFileBytes);
    if (fileSystemName == "xfs")
        return freeBytesLess(blockSize, freeBlocks, kXfsMapBlocks * blockSize);
    const bool indirect = fileSystemName == "ext2" || fileSystemName == "ext3";
    const bool extents = fileSystemName == "ext4";
    if ((!indirect && !extents) || blockSize < 1024) return freeBlocks * blockSize;

    const auto mapBlocks = [&](std::uint64_t dataBlocks) {
        return indirect ? indirectBlocks(dataBlocks, blockSize)
                        : extentTreeBlocks(dataBlocks, blockSize, totalBlocks);
    };
    // The map grows with the file: start from a size that surely fits and grow it while the
    // next block and its map still do.
    const std::uint64_t mostMap = std::min(mapBlocks(freeBlocks), freeBlocks);
    std::uint64_t dataBlocks = freeBlocks - mostMap;
    while (dataBlocks < freeBlocks && dataBlocks + 1 + mapBlocks(dataBlocks + 1) <= freeBlocks)
        ++dataBlocks;
    return dataBlocks * blockSize;
}

}  // namespace diskinfo
