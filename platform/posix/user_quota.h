#pragma once

#include <cstdint>
#include <optional>
#include <string>

// This user's own disk quota on a drive, where the system lets it be read.
namespace platform::posix {

// The bytes this user (and their group) may still write on the drive at folder under their disk
// quota's hard limit; nothing when no limit is set or none can be read (no quota on the drive,
// a kernel without quota support, a file system that answers no one but root, btrfs quota
// groups).
std::optional<std::uint64_t> quotaRoomBytes(const std::string& folder);

}  // namespace platform::posix
