#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/posix/errno_kinds.h"
#include "platform/program_path.h"

namespace platform {

Result<std::string> runningProgramPath() {
    constexpr const char* kSelf = "/proc/self/exe";
    std::string path(PATH_MAX, '\0');
    const ssize_t length = ::readlink(kSelf, path.data(), path.size());
    if (length < 0) return posix::errorOf(errno, OsError::Operation::Open, "readlink", kSelf);
    // A path that fills the buffer may have been cut.
    if (static_cast<std::size_t>(length) >= path.size())
        return posix::errorOf(ENAMETOOLONG, OsError::Operation::Open, "readlink", kSelf);
    path.resize(static_cast<std::size_t>(length));
    // An executable replaced while it runs (an upgrade) is named with this mark; the new file at
    // the old name is where the program lives.
    const std::string deleted = " (deleted)";
    struct stat info {};
    if (path.ends_with(deleted) && ::lstat(path.c_str(), &info) != 0)
        path.erase(path.size() - deleted.size());
    return path;
}

}  // namespace platform
