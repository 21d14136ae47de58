/*
 * Splits a path at its last '/' into a folder part, which keeps the separator, and a name part;
 * with no '/' the folder part is empty.
 */
#include "core/path_text.h"

namespace core {
namespace {

std::size_t nameStart(const std::string& path) {
    const std::size_t separator = path.find_last_of('/');
    return separator == std::string::npos ? 0 : separator + 1;
}

}  // namespace

std::string folderPart(const std::string& path) { return path.substr(0, nameStart(path)); }

std::string fileNamePart(const std::string& path) { return path.substr(nameStart(path)); }

}  // namespace core
