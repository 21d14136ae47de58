#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "platform/path_parts.h"
#include "platform/posix/errno_kinds.h"
#include "platform/posix/write_all.h"
#include "platform/whole_file.h"

namespace platform {
namespace {

// The refusal of something that is not a regular file: a folder, a FIFO, a device.
OsError notARegularFile(const std::string& path, mode_t mode) {
    OsError error =
        posix::errorOf(S_ISDIR(mode) ? EISDIR : EINVAL, OsError::Operation::Open, "open", path);
    if (!S_ISDIR(mode)) error.text = "Not a regular file";
    return error;
}

}  // namespace

Result<std::string> readWholeFile(const std::string& path) {
    // O_NONBLOCK keeps a FIFO from blocking the open; only a regular file is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return posix::errorOf(errno, OsError::Operation::Open, "open", path);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return notARegularFile(path, info.st_mode);
    }
    // Read straight into the text, sized from the file (one byte more, to see its end in the
    // same read): a list of a few megabytes is then one read, not a text grown and copied in
    // small pieces. A file that grows meanwhile is read to its end all the same.
    constexpr std::size_t kLargestFirstSize = 64 << 20;
    std::string content(std::clamp<std::size_t>(static_cast<std::size_t>(info.st_size) + 1, 65536,
                                                kLargestFirstSize),
                        '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == content.size()) content.resize(content.size() * 2);
        const ssize_t got = ::read(fd, content.data() + used, content.size() - used);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int code = errno;
            ::close(fd);
            return posix::errorOf(code, OsError::Operation::Read, "read", path);
        }
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
    }
    ::close(fd);
    content.resize(used);
    return content;
}

namespace {

constexpr const char* kSavingSuffix = ".saving-";

// The folder part of path, with its trailing separator; "./" when path has none.
std::string folderOf(const std::string& path) {
    const std::size_t nameStart = fileNameStart(path);
    return nameStart == 0 ? "./" : path.substr(0, nameStart);
}

// An open folder, closed when it goes.
class OpenFolder {
public:
    explicit OpenFolder(int fd = -1) : m_fd(fd) {}
    OpenFolder(OpenFolder&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    OpenFolder& operator=(OpenFolder&&) = delete;
    ~OpenFolder() { reset(-1); }
    int fd() const { return m_fd; }
    void reset(int fd) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// Opens the folder named by folder, relative to at, only to work in it (O_PATH: a folder that
// can only be passed through will do): the kernel follows the links on the way, with its own
// rules (fs.protected_symlinks among them).
int openFolderAt(int at, const std::string& folder) {
    return ::openat(at, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// Where a save goes: a name in an open folder, and the path to name it by in errors.
struct SaveDestination {
    OpenFolder folder;
    std::string name;
    std::string shown;
};

// True when the link, in the folder described by folderInfo, is one the kernel itself would not
// follow for this user (fs.protected_symlinks): a link in a sticky folder that others may write,
// owned neither by this user nor by the folder's owner.
bool linkOfAnotherInSharedFolder(const struct stat& folderInfo, const struct stat& link) {
    return (folderInfo.st_mode & S_ISVTX) && (folderInfo.st_mode & S_IWOTH) &&
           link.st_uid != ::geteuid() && link.st_uid != folderInfo.st_uid;
}

// Removes what saves that were killed half-way left beside name in folder. Only leftovers
// older than a minute go, so that another instance saving at this moment keeps its file.
void removeLeftoverSaves(int folder, const std::string& name) {
    const std::string prefix = name + kSavingSuffix;
    const int listing = ::dup(folder);
    if (listing < 0) return;
    DIR* entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return;
    }
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(entries)) {
        const std::string leftover = entry->d_name;
        if (leftover.size() != prefix.size() + 6 || leftover.compare(0, prefix.size(), prefix) != 0)
            continue;
        struct stat info {};
        if (::fstatat(folder, leftover.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && now - info.st_mtime > 60)
            ::unlinkat(folder, leftover.c_str(), 0);
    }
    ::closedir(entries);
}

// The file a save of path must replace: path itself, or the end of the chain of symbolic links
// that starts there (which need not exist yet), as an open folder and a name in it. Every later
// step works relative to that folder, so a link swapped in on the way after this look leads
// nowhere: the rename then replaces the link itself. A link the kernel would refuse to follow
// (another user's, in a sticky folder others may write) is refused here too, and anything but a
// regular file at the end.
Result<SaveDestination> saveDestination(const std::string& path) {
    SaveDestination destination;
    destination.folder.reset(openFolderAt(AT_FDCWD, folderOf(path)));
    if (destination.folder.fd() < 0)
        return posix::errorOf(errno, OsError::Operation::Open, "open", path);
    destination.name = path.substr(fileNameStart(path));
    destination.shown = path;
    for (int links = 0; links <= 40; ++links) {
        const int folder = destination.folder.fd();
        const std::string& current = destination.shown;
        struct stat info {};
        if (::fstatat(folder, destination.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) return destination;
            return posix::errorOf(errno, OsError::Operation::Open, "open", current);
        }
        if (S_ISREG(info.st_mode)) return destination;
        if (!S_ISLNK(info.st_mode)) return notARegularFile(current, info.st_mode);
        struct stat folderInfo {};
        if (::fstat(folder, &folderInfo) != 0)
            return posix::errorOf(errno, OsError::Operation::Open, "open", current);
        if (linkOfAnotherInSharedFolder(folderInfo, info)) {
            OsError refused = posix::errorOf(EACCES, OsError::Operation::Open, "open", current);
            refused.text = "it is another user's symbolic link in a folder others may write";
            return refused;
        }
        std::string linked(PATH_MAX, '\0');
        const ssize_t length =
            ::readlinkat(folder, destination.name.c_str(), linked.data(), linked.size());
        if (length < 0) return posix::errorOf(errno, OsError::Operation::Open, "open", current);
        if (length == 0) return posix::errorOf(ENOENT, OsError::Operation::Open, "open", current);
        linked.resize(static_cast<std::size_t>(length));
        const int next = openFolderAt(folder, folderOf(linked));
        if (next < 0) return posix::errorOf(errno, OsError::Operation::Open, "open", linked);
        destination.shown = linked.front() == '/' ? linked : folderOf(current) + linked;
        destination.name = linked.substr(fileNameStart(linked));
        destination.folder.reset(next);
        if (destination.name.empty())
            return posix::errorOf(EISDIR, OsError::Operation::Open, "open", destination.shown);
    }
    return posix::errorOf(ELOOP, OsError::Operation::Open, "open", path);
}

// Makes a new file of a random name beginning with prefix in folder, for this user only, with
// O_EXCL: nothing that was there (a link, another's file) is opened. Its name goes to name.
int createTemporaryIn(int folder, const std::string& prefix, std::string& name) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[6];
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return -1;
        name = prefix;
        for (const unsigned char byte : random) name += kLetters[byte % (sizeof kLetters - 1)];
        const int fd = ::openat(folder, name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

MaybeError replaceFileAtomically(const std::string& path, const std::string& content) {
    // A list kept as a symbolic link is saved into the file the link leads to; the link stays.
    Result<SaveDestination> found = saveDestination(path);
    if (!found.ok()) return found.error();
    const int folder = found.value().folder.fd();
    const std::string& name = found.value().name;
    const std::string& target = found.value().shown;

    // The destination's folder opened for reading too: for its listing and its flush.
    OpenFolder readable(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const int unreadable = readable.fd() < 0 ? errno : 0;
    if (readable.fd() >= 0) removeLeftoverSaves(readable.fd(), name);
    std::string temporary;
    const int fd = createTemporaryIn(folder, name + kSavingSuffix, temporary);
    if (fd < 0) return posix::errorOf(errno, OsError::Operation::Create, "openat", target);

    const auto fail = [&](OsError::Operation operation, const char* call, int code) {
        ::unlinkat(folder, temporary.c_str(), 0);
        return posix::errorOf(code, operation, call, target);
    };
    // Keep the old file's permissions; a new one gets the usual 0666 less the umask.
    struct stat old {};
    if (::fstatat(folder, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(fd, old.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }

    if (const int code = writeAll(fd, content.data(), content.size()); code != 0) {
        ::close(fd);
        return fail(OsError::Operation::Write, "write", code);
    }
    if (::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        return fail(OsError::Operation::Write, "fsync", code);
    }
    if (::close(fd) != 0) return fail(OsError::Operation::Close, "close", errno);
    // Both names are in the folder looked at: whatever was put at name since is replaced
    // itself, never followed.
    if (::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0)
        return fail(OsError::Operation::Replace, "renameat", errno);
    // The rename lives in the folder: flush it too, so that a power cut now keeps the new list.
    // Some file systems cannot flush a folder (EINVAL); there is nothing more to do there.
    if (readable.fd() < 0)
        return posix::errorOf(unreadable, OsError::Operation::Write, "openat", target);
    if (::fsync(readable.fd()) != 0 && errno != EINVAL)
        return posix::errorOf(errno, OsError::Operation::Write, "fsync", target);
    return std::nullopt;
}

Result<std::int64_t> fileSizeAt(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return posix::errorOf(errno, OsError::Operation::Look, "stat", path);
    return static_cast<std::int64_t>(info.st_size);
}

MaybeError makeFolders(const std::string& folder) {
    // Each level in turn, from the top: mkdir -p.
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string level = folder.substr(0, end);
        if (!level.empty() && ::mkdir(level.c_str(), 0777) != 0 && errno != EEXIST)
            return posix::errorOf(errno, OsError::Operation::MakeFolder, "mkdir", level);
        if (end == std::string::npos) return std::nullopt;
    }
}

bool folderIsWritable(const std::string& folder) {
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace platform
