/*
 * Builds numbered variants of a path by putting the number between the file name and its last
 * extension.
 */
#include "core/numbered_name.h"

namespace core {

NumberedNameParts splitForNumbering(const std::string& path) {
    const std::size_t separator = path.find_last_of('/');
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    const std::string name = path.substr(nameStart);
    const std::size_t dot = name.find_last_of('.');
    // With no dot the number goes at the end: "dir/list" with 2 gives "dir/list2".
    if (dot == std::string::npos) return {path.substr(0, nameStart), name, ""};
    // Dots in folders are not looked at: "a.b/list.ini" splits into "a.b/", "list" and ".ini".
    return {path.substr(0, nameStart), name.substr(0, dot), name.substr(dot)};
}

std::string numberedName(const std::string& path, int number) {
    const NumberedNameParts parts = splitForNumbering(path);
    return parts.folder + parts.base + std::to_string(number) + parts.extension;
}

}  // namespace core
