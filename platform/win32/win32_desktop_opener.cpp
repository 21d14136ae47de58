#include "platform/desktop_opener.h"

namespace platform {

// The shell opens files and URLs itself (ShellExecute): no program of its own is run.
std::string desktopOpenerProgram() { return {}; }

}  // namespace platform
