// The file layer on POSIX: permission bits and user.DOSATTRIB stand for the DOS attributes.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/file_attributes.h"
#include "platform/file_system.h"

namespace platform {
namespace {

constexpr const char* kDosAttributeName = "user.DOSATTRIB";

class PosixFileSystem : public FileSystem {
public:
    bool isRegularFile(const std::string& path) override {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    }

    MaybeError setAttributes(const std::string& path, std::uint32_t bits) override {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) return OsError::fromErrno(errno, "stat", path);
        mode_t mode = info.st_mode & 07777;
        if (bits & kAttributeReadOnly)
            mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
        else
            mode |= S_IWUSR;
        // Linux refuses an ordinary user a user.* xattr on a file without write permission: the
        // write bits are restored before the xattr and cleared after it.
        const bool readOnly = bits & kAttributeReadOnly;
        if (!readOnly && ::chmod(path.c_str(), mode) != 0)
            return OsError::fromErrno(errno, "chmod", path);

        char text[16];
        const int length = std::snprintf(text, sizeof text, "0x%x", bits);
        if (::setxattr(path.c_str(), kDosAttributeName, text, length, 0) != 0) {
            // A file system without user xattrs keeps only the read-only bit; that is not a failure.
            if (errno != ENOTSUP && errno != EPERM)
                return OsError::fromErrno(errno, "setxattr", path);
        }
        if (readOnly && ::chmod(path.c_str(), mode) != 0)
            return OsError::fromErrno(errno, "chmod", path);
        return std::nullopt;
    }

    Result<std::uint32_t> attributes(const std::string& path) override {
        char text[32] = {};
        const ssize_t length = ::getxattr(path.c_str(), kDosAttributeName, text, sizeof text - 1);
        if (length > 0) return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 16));
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) return OsError::fromErrno(errno, "stat", path);
        const bool writable = info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH);
        return writable ? kAttributeNormal : kAttributeReadOnly;
    }

    MaybeError deleteFile(const std::string& path) override {
        if (::unlink(path.c_str()) != 0) return OsError::fromErrno(errno, "unlink", path);
        return std::nullopt;
    }

    MaybeError createEmpty(const std::string& path) override {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) return OsError::fromErrno(errno, "create", path);
        if (::close(fd) != 0) return OsError::fromErrno(errno, "close", path);
        return std::nullopt;
    }

    Result<FileHandle> openForRewrite(const std::string& path) override {
        // Truncate only a file that has content. ext4 takes a truncation as "replacing a file"
        // and starts writing back all the data at close; for the freshly made empty file that
        // would only delay the end of every run (and a STOP) by the flush of what was written.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) return OsError::fromErrno(errno, "open", path);
        struct stat info {};
        if (::fstat(fd, &info) != 0 || (info.st_size > 0 && ::ftruncate(fd, 0) != 0)) {
            const int code = errno;
            ::close(fd);
            return OsError::fromErrno(code, "open", path);
        }
        return fd;
    }

    MaybeError writeBytes(FileHandle handle, const char* data, std::size_t size,
                          const std::string& path) override {
        while (size > 0) {
            const ssize_t written = ::write(handle, data, size);
            if (written < 0) {
                if (errno == EINTR) continue;
                return OsError::fromErrno(errno, "write", path);
            }
            data += written;
            size -= static_cast<std::size_t>(written);
        }
        return std::nullopt;
    }

    MaybeError closeFile(FileHandle handle, const std::string& path) override {
        // Linux releases the descriptor even when close reports an error: never retry it.
        if (::close(handle) != 0 && errno != EINTR) return OsError::fromErrno(errno, "close", path);
        return std::nullopt;
    }
};

}  // namespace

FileSystem& systemFileSystem() {
    static PosixFileSystem files;
    return files;
}

}  // namespace platform
