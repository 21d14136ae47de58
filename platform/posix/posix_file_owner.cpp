#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_owner.h"

namespace platform {

bool ownedByThisUser(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && info.st_uid == ::geteuid();
}

}  // namespace platform
