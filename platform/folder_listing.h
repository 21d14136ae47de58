#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/os_error.h"

namespace platform {

// A regular file in a folder: its name and when its content last changed (nanoseconds since the
// epoch).
struct FolderFile {
    std::string name;
    std::int64_t modifiedNanoseconds = 0;
};

// The regular files directly in folder; links, folders and anything else are left out.
Result<std::vector<FolderFile>> regularFilesIn(const std::string& folder);

}  // namespace platform
