#pragma once

#include <string>

namespace platform {

// The program that opens a file or URL with the viewer the user's desktop chose, and tells by
// its exit status (and its last line of output) whether it could: "xdg-open" on Linux. Empty
// where the system opens them itself and there is no program to wait for (Windows).
std::string desktopOpenerProgram();

}  // namespace platform
