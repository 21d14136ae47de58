#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/environment.h"
#include "platform/user_folders.h"

namespace platform {
namespace {

// True when folder exists and belongs to another user than this process's: a HOME or
// XDG_CONFIG_HOME handed on by su without "-" or sudo -E, which names the caller's folder.
bool anotherUsersFolder(const std::string& folder) {
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && info.st_uid != ::geteuid();
}

// This user's home folder as the user database has it; empty when it has none.
std::string homeOfThisUser() {
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir || found->pw_dir[0] != '/')
        return {};
    return found->pw_dir;
}

}  // namespace

std::string userConfigFolder(const std::string& program) {
    // As the XDG base directory rules say: a relative XDG_CONFIG_HOME is ignored. A folder the
    // environment names that belongs to someone else is not this user's: its list could lead
    // anywhere its owner liked. The user database's home is asked then.
    const std::string xdg = environmentValue("XDG_CONFIG_HOME");
    if (!xdg.empty() && xdg.front() == '/' && !anotherUsersFolder(xdg)) return xdg + "/" + program;
    const std::string home = environmentValue("HOME");
    if (home.empty()) return {};
    if (!anotherUsersFolder(home)) return home + "/.config/" + program;
    const std::string own = homeOfThisUser();
    if (!own.empty() && !anotherUsersFolder(own)) return own + "/.config/" + program;
    return {};
}

std::vector<std::string> systemProgramFolders() { return {}; }

}  // namespace platform
