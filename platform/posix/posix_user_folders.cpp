#include "platform/environment.h"
#include "platform/user_folders.h"

namespace platform {

std::string userConfigFolder(const std::string& program) {
    // As the XDG base directory rules say: a relative XDG_CONFIG_HOME is ignored.
    const std::string xdg = environmentValue("XDG_CONFIG_HOME");
    if (!xdg.empty() && xdg.front() == '/') return xdg + "/" + program;
    const std::string home = environmentValue("HOME");
    if (!home.empty()) return home + "/.config/" + program;
    return {};
}

}  // namespace platform
