/*
 * Builds numbered variants of a path by putting a number between the file name's base and its
 * final extension.
 */
#include "core/list/numbered_name.h"

#include "core/common/path_text.h"

namespace core {

NumberedNameParts splitForNumbering(const std::string& path) {
    const std::string folder = folderPart(path);
    const std::string name = fileNamePart(path);
    // Only the file name is searched, so a dot in a folder name is never taken for the extension.
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos) return {folder, name, ""};
    return {folder, name.substr(0, dot), name.substr(dot)};
}

std::string numberedName(const std::string& path, int number) {
    const NumberedNameParts parts = splitForNumbering(path);
    // "/a/list.ini" with 2 gives "/a/list2.ini"; a name without a dot, such as "/a/list", gives
    // "/a/list2".
    return parts.folder + parts.base + std::to_string(number) + parts.extension;
}

}  // namespace core
