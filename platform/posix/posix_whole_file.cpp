#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "platform/path_parts.h"
#include "platform/posix/write_all.h"
#include "platform/whole_file.h"

namespace platform {
namespace {

// The refusal of something that is not a regular file: a folder, a FIFO, a device.
OsError notARegularFile(const std::string& path, mode_t mode) {
    OsError error = OsError::fromErrno(S_ISDIR(mode) ? EISDIR : EINVAL, "open", path);
    if (!S_ISDIR(mode)) error.text = "Not a regular file";
    return error;
}

}  // namespace

Result<std::string> readWholeFile(const std::string& path) {
    // O_NONBLOCK keeps a FIFO from blocking the open; only a regular file is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return OsError::fromErrno(errno, "open", path);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return notARegularFile(path, info.st_mode);
    }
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

// The folder part of path, with its trailing separator; "./" when path has none.
std::string folderOf(const std::string& path) {
    const std::size_t nameStart = fileNameStart(path);
    return nameStart == 0 ? "./" : path.substr(0, nameStart);
}

// Removes what saves that were killed half-way left beside path. Only leftovers older than a
// minute go, so that another instance saving at this moment keeps its file.
void removeLeftoverSaves(const std::string& path) {
    const std::string folder = folderOf(path);
    const std::string prefix = path.substr(fileNameStart(path)) + kSavingSuffix;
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

// The file a save of path must replace: path itself, or the end of the chain of symbolic links
// that starts there (which need not exist yet). Anything but a regular file there is refused.
Result<std::string> saveDestination(const std::string& path) {
    std::string current = path;
    for (int links = 0; links <= 40; ++links) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0) {
            if (errno == ENOENT) return current;
            return OsError::fromErrno(errno, "open", current);
        }
        if (S_ISREG(info.st_mode)) return current;
        if (!S_ISLNK(info.st_mode)) return notARegularFile(current, info.st_mode);
        std::string linked(PATH_MAX, '\0');
        const ssize_t length = ::readlink(current.c_str(), linked.data(), linked.size());
        if (length < 0) return OsError::fromErrno(errno, "open", current);
        if (length == 0) return OsError::fromErrno(ENOENT, "open", current);
        linked.resize(static_cast<std::size_t>(length));
        current = linked.front() == '/' ? linked : folderOf(current) + linked;
    }
    return OsError::fromErrno(ELOOP, "open", path);
}

// Flushes the folder holding path, which makes a rename in it last.
MaybeError syncFolderOf(const std::string& path) {
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return OsError::fromErrno(errno, "write", path);
    const int result = ::fsync(fd);
    const int code = errno;
    ::close(fd);
    // Some file systems cannot flush a folder (EINVAL); there is nothing more to do there.
    if (result != 0 && code != EINVAL) return OsError::fromErrno(code, "write", path);
    return std::nullopt;
}
}  // namespace

MaybeError replaceFileAtomically(const std::string& path, const std::string& content) {
    // A list kept as a symbolic link is saved into the file the link leads to; the link stays.
    const Result<std::string> destination = saveDestination(path);
    if (!destination.ok()) return destination.error();
    const std::string& target = destination.value();

    removeLeftoverSaves(target);
    std::string temporary = target + kSavingSuffix + "XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return OsError::fromErrno(errno, "create", target);

    const auto fail = [&](const char* call, int code) {
        ::unlink(temporary.c_str());
        return OsError::fromErrno(code, call, target);
    };
    // Keep the old file's permissions; a new one gets the usual 0666 less the umask.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        ::fchmod(fd, old.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }

    if (const int code = writeAll(fd, content.data(), content.size()); code != 0) {
        ::close(fd);
        return fail("write", code);
    }
    if (::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        return fail("write", code);
    }
    if (::close(fd) != 0) return fail("close", errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0) return fail("rename", errno);
    // The rename lives in the folder: flush it too, so that a power cut now keeps the new list.
    return syncFolderOf(target);
}

Result<std::int64_t> fileSizeAt(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return OsError::fromErrno(errno, "stat", path);
    return static_cast<std::int64_t>(info.st_size);
}

MaybeError makeFolders(const std::string& folder) {
    // Each level in turn, from the top: mkdir -p.
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string level = folder.substr(0, end);
        if (!level.empty() && ::mkdir(level.c_str(), 0777) != 0 && errno != EEXIST)
            return OsError::fromErrno(errno, "mkdir", level);
        if (end == std::string::npos) return std::nullopt;
    }
}

bool folderIsWritable(const std::string& folder) {
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace platform
