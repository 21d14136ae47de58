#pragma once

#include <string>

namespace platform::posix {

// The mount table's file-system type of the mount holding path ("ext4", "fuse.fusefat"), the
// top one where mounts are stacked; empty when the table cannot say. Parses the table each time:
// for the rare questions only the type answers (which file system a FUSE mount serves).
std::string mountTypeHolding(const std::string& path);

}  // namespace platform::posix

namespace platform::posix {

// The image or device that a fusefat process of the mount's owner (the user_id of its options)
// serves at mountPoint, read from that process's command line (fusefat [options] IMAGE
// MOUNTPOINT [options]): FUSE's mount table names no source. Another user's process that calls
// itself fusefat is not believed. Empty when no such process can be seen.
std::string fusefatImageServing(const std::string& mountPoint, unsigned owner);

}  // namespace platform::posix
