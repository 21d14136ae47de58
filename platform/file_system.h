#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/os_error.h"

namespace platform {

using FileHandle = int;

// The file operations the writer needs, one call each, so that tests can watch or fail any of them.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // True when a regular file (symlinks followed) exists at path; false for folders and nothing.
    virtual bool isRegularFile(const std::string& path) = 0;

    // Sets the DOS attribute bits: read-only through the write permission bits, all of them in the
    // user.DOSATTRIB extended attribute. A file system without user xattrs is not an error.
    virtual MaybeError setAttributes(const std::string& path, std::uint32_t bits) = 0;

    // Reads back the DOS attribute bits (from user.DOSATTRIB, or the write bits when it is absent).
    virtual Result<std::uint32_t> attributes(const std::string& path) = 0;

    virtual MaybeError deleteFile(const std::string& path) = 0;

    // Creates an empty file (or truncates an existing one) and closes it at once.
    virtual MaybeError createEmpty(const std::string& path) = 0;

    // Opens path for writing, truncating it to zero length.
    virtual Result<FileHandle> openForRewrite(const std::string& path) = 0;

    // Writes all of data with as few write(2) calls as the kernel allows (short writes and EINTR
    // are continued). path is only for the error value.
    virtual MaybeError writeBytes(FileHandle handle, const char* data, std::size_t size,
                                  const std::string& path) = 0;

    // Closes the handle; the handle is gone afterwards even when an error is returned.
    virtual MaybeError closeFile(FileHandle handle, const std::string& path) = 0;
};

// The operating system's file layer; lives for the whole program.
FileSystem& systemFileSystem();

}  // namespace platform
