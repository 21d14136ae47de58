/*
 * Splits a path at platform::fileNameStart: the folder part keeps the separator, the name part
 * takes the rest.
 */
#include "core/common/path_text.h"

#include "platform/path_parts.h"

namespace core {

std::string folderPart(const std::string& path) {
    return path.substr(0, platform::fileNameStart(path));
}

std::string fileNamePart(const std::string& path) {
    return path.substr(platform::fileNameStart(path));
}

}  // namespace core
