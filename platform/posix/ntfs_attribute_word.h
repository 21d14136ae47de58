#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/os_error.h"

// The attribute word an NTFS volume keeps for every file (what Windows shows as R, H, S, A),
// reached through ntfs-3g's extended attribute system.ntfs_attrib_be.
namespace platform::posix {

// The NTFS attribute word of an open file on a FUSE volume, which ntfs-3g answers; empty on any
// other FUSE volume. For a file whose volume is already known to be FUSE.
std::optional<std::uint32_t> ntfsAttributeWordOnFuse(int fd);
// The same for the entry at path, a link there not followed.
std::optional<std::uint32_t> ntfsAttributeWordAt(const std::string& path);

// Stores word as the open file's NTFS attribute word. path is only for the error value.
[[nodiscard]] MaybeError setNtfsAttributeWord(int fd, std::uint32_t word, const std::string& path);

// word with its Read-only, Hidden, System and Archive bits taken from the DOS bits, every other
// bit kept. Normal (0x80) is dropped: it only stands alone, and ntfs-3g stores a word left
// empty as Normal.
std::uint32_t ntfsWordWithDosBits(std::uint32_t word, std::uint32_t dosBits);
// The DOS bits an NTFS word holds, Normal (0x80) when it holds none of the four.
std::uint32_t dosBitsOfNtfsWord(std::uint32_t word);

}  // namespace platform::posix
