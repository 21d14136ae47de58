#pragma once

#include <string>

namespace core {

// The folder part of a path: everything up to and including the last separator ("" for none).
std::string folderPart(const std::string& path);

// The file-name part of a path: what follows the last separator.
std::string fileNamePart(const std::string& path);

}  // namespace core
