#pragma once

#include <string>

namespace platform {

// True when path leads (links followed) to a regular file this process may open for reading;
// false for anything else, nothing there, or what cannot be looked at.
bool isReadableFile(const std::string& path);

}  // namespace platform
