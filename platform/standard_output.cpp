// The end of stdout's C stdio stream, the same on every system.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/terminal.h"

namespace platform {

std::optional<std::string> flushStandardOutput(bool lastWriteFailed) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout) || lastWriteFailed)
        return std::string(std::strerror(errno));
    return std::nullopt;
}

std::optional<std::string> closeStandardOutputStream() {
    if (std::fclose(stdout) != 0) return std::string(std::strerror(errno));
    return std::nullopt;
}

}  // namespace platform
