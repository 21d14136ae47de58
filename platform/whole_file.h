#pragma once

#include <string>

#include "platform/os_error.h"

namespace platform {

// The whole content of a file.
Result<std::string> readWholeFile(const std::string& path);

// Replaces path's content all at once: the bytes go to a temporary file in the same folder, which
// is flushed to disk and then renamed over path. A failure leaves the old file as it was; what an
// earlier save that was killed half-way left behind is removed.
MaybeError replaceFileAtomically(const std::string& path, const std::string& content);

// True when files can be created in folder by this process (permissions, read-only mounts and
// unchangeable folders all count).
bool folderIsWritable(const std::string& folder);

}  // namespace platform
