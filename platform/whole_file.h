#pragma once

#include <cstdint>
#include <string>

#include "platform/os_error.h"

namespace platform {

// The whole content of a regular file; anything else (a folder, a FIFO, a device) is an error.
Result<std::string> readWholeFile(const std::string& path);

// Replaces path's content all at once: the bytes go to a temporary file in the same folder, which
// is flushed to disk and then renamed over path, and the folder is flushed after the rename. When
// path is a symbolic link, the file it leads to is replaced that way and the link stays; anything
// but a regular file at the end is refused, and so is a link the kernel would not follow for this
// user (on POSIX another user's link in a sticky folder others may write). The temporary file and
// the rename are made in the folder that was looked at, not by path again, so a link swapped in
// meanwhile is replaced itself, never followed. A failure leaves the old file as it was and no
// temporary file; what an earlier save that was killed half-way left behind is removed.
[[nodiscard]] MaybeError replaceFileAtomically(const std::string& path, const std::string& content);

// The size of the file at path (a link followed), or why it cannot be told.
Result<std::int64_t> fileSizeAt(const std::string& path);

// Makes folder and the folders above it that are missing; a folder already there is no error.
[[nodiscard]] MaybeError makeFolders(const std::string& folder);

// True when files can be created in folder by this process (permissions, read-only mounts and
// unchangeable folders all count).
bool folderIsWritable(const std::string& folder);

}  // namespace platform
