/*
 * True only for an existing regular file, following links, that this process may read.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "platform/readable_file.h"

namespace platform {

bool isReadableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), R_OK) == 0;
}

}  // namespace platform
