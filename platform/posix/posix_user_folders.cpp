#include <cstdlib>

#include "platform/user_folders.h"

namespace platform {

std::string userConfigFolder(const std::string& program) {
    // As the XDG base directory rules say: a relative XDG_CONFIG_HOME is ignored.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/" + program;
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.config/" + program;
    return {};
}

}  // namespace platform
