/*
 * Gives the running program's path, read from /proc/self/exe.
 */
#include <unistd.h>

#include <climits>

#include "platform/program_file.h"

namespace platform {

std::string runningProgramPath() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    // A length filling the buffer may be cut: empty then.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return {};
    return std::string(path, static_cast<std::size_t>(length));
}

}  // namespace platform
