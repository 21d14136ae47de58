/*
 * Gives xdg-open as the program the desktop opener runs here.
 */
#include "platform/desktop_opener.h"

namespace platform {

std::string desktopOpenerProgram() { return "xdg-open"; }

}  // namespace platform
