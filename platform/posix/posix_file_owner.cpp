/*
 * Answers ownership and permission questions with stat and the effective user id. Each check
 * answers false when its stat or lstat fails.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_owner.h"

namespace platform {

bool ownedByThisUser(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && info.st_uid == ::geteuid();
}

bool othersMayWriteFolder(const std::string& path) {
    struct stat info {};
    // Any group or other write bit, or the sticky bit, counts.
    return ::stat(path.c_str(), &info) == 0 && (info.st_mode & (S_IWGRP | S_IWOTH | S_ISVTX)) != 0;
}

bool entryOfAnotherUser(const std::string& path) {
    struct stat info {};
    // lstat looks at a link itself, not at what it leads to.
    return ::lstat(path.c_str(), &info) == 0 && info.st_uid != ::geteuid();
}

bool runsAsSuperuser() { return ::geteuid() == 0; }

}  // namespace platform
