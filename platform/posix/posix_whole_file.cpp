#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "platform/whole_file.h"

namespace platform {

Result<std::string> readWholeFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return OsError::fromErrno(errno, "open", path);
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int code = errno;
            ::close(fd);
            return OsError::fromErrno(code, "read", path);
        }
        if (got == 0) break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return content;
}

namespace {

constexpr const char* kSavingSuffix = ".saving-";

// Removes what saves that were killed half-way left beside path. Only leftovers older than a
// minute go, so that another instance saving at this moment keeps its file.
void removeLeftoverSaves(const std::string& path) {
    const std::size_t separator = path.find_last_of('/');
    const std::string folder = separator == std::string::npos ? "." : path.substr(0, separator + 1);
    const std::string prefix =
        (separator == std::string::npos ? path : path.substr(separator + 1)) + kSavingSuffix;
    DIR* entries = ::opendir(folder.c_str());
    if (!entries) return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string leftover = folder + name;
        struct stat info {};
        if (::lstat(leftover.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            now - info.st_mtime > 60)
            ::unlink(leftover.c_str());
    }
    ::closedir(entries);
}

}  // namespace

MaybeError replaceFileAtomically(const std::string& path, const std::string& content) {
    removeLeftoverSaves(path);
    std::string temporary = path + kSavingSuffix + "XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return OsError::fromErrno(errno, "create", path);

    const auto fail = [&](const char* call, int code) {
        ::unlink(temporary.c_str());
        return OsError::fromErrno(code, call, path);
    };
    // Keep the old file's permissions; a new one gets the usual 0666 less the umask.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) {
        ::fchmod(fd, old.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }

    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            const int code = errno;
            ::close(fd);
            return fail("write", code);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        return fail("write", code);
    }
    if (::close(fd) != 0) return fail("close", errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("rename", errno);
    return std::nullopt;
}

bool folderIsWritable(const std::string& folder) {
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace platform
