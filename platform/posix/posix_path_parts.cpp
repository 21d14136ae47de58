#include "platform/path_parts.h"

namespace platform {

std::size_t fileNameStart(const std::string& path) {
    const std::size_t separator = path.find_last_of('/');
    return separator == std::string::npos ? 0 : separator + 1;
}

bool samePath(const std::string& first, const std::string& second) { return first == second; }

}  // namespace platform
