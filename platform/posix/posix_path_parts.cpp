#include "platform/path_parts.h"

namespace platform {

std::size_t fileNameStart(const std::string& path) {
    const std::size_t separator = path.find_last_of('/');
    return separator == std::string::npos ? 0 : separator + 1;
}

bool isOtherSystemPath(const std::string& path) {
    // A backslash covers UNC names and "C:\..."; "C:/..." is a drive letter with a slash.
    if (path.find('\\') != std::string::npos) return true;
    const bool driveLetter =
        path.size() >= 3 &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
        path[1] == ':' && path[2] == '/';
    return driveLetter;
}

std::string unusableFileNameReason(const std::string& /*path*/) { return {}; }

bool samePath(const std::string& first, const std::string& second) { return first == second; }

}  // namespace platform
