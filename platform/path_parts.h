#pragma once

#include <cstddef>
#include <string>

namespace platform {

// Where the file-name part of path starts: just past its last separator, or 0 when it has none.
// The separator is the system's ('/' here; a Windows build adds '\' and ':').
std::size_t fileNameStart(const std::string& path);

}  // namespace platform
