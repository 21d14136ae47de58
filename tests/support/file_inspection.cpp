#include "tests/support/file_inspection.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cstdio>

namespace test_support {

std::string dosAttributeText(const std::string& path) {
    char text[32] = {};
    const ssize_t length = ::lgetxattr(path.c_str(), "user.DOSATTRIB", text, sizeof text);
    return length > 0 ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

int modeBits(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

bool isSymbolicLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::string dosAttributeTextOf(unsigned bits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", bits != 0 ? bits : 0x80u);
    return text;
}

}  // namespace test_support
