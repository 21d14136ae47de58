#pragma once

#include <sys/statfs.h>

#include <string>

#include "platform/os_error.h"

namespace platform::posix {

// Checks a file createNew has just made at path, whose volume (its descriptor's fstatfs) is
// given, against what protectedTargetRefusal answered for its folder: that answer is kept for
// the folder, and holds while the folder is on the same volume. When the folder is on another
// one now (a mount or a link changed under it), its answer is asked again: the refusal when the
// file lies on a kernel file system after all (the caller then removes it again), else nothing.
MaybeError refusalOfNewFile(const std::string& path, const struct statfs& volume);

}  // namespace platform::posix
