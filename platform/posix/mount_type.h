#pragma once

#include <string>

namespace platform::posix {

// The mount table's file-system type of the mount holding path ("ext4", "fuse.fusefat"), the
// top one where mounts are stacked; empty when the table cannot say. Parses the table each time:
// for the rare questions only the type answers (which file system a FUSE mount serves).
std::string mountTypeHolding(const std::string& path);

}  // namespace platform::posix
