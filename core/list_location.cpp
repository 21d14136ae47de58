#include "core/list_location.h"

#include "platform/whole_file.h"

namespace core {
namespace {

std::string folderOf(const std::string& path) {
    const std::size_t separator = path.find_last_of('/');
    if (separator == std::string::npos) return ".";
    return separator == 0 ? "/" : path.substr(0, separator);
}

std::string nameOf(const std::string& path) {
    const std::size_t separator = path.find_last_of('/');
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace

std::string listPathBeside(const std::string& programPath) {
    std::string name = nameOf(programPath);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    const std::string folder = folderOf(programPath);
    return (folder == "/" ? "" : folder) + "/" + name + ".ini";
}

std::string chooseListPath(const std::string& programPath, const std::string& configFolder) {
    const std::string beside = listPathBeside(programPath);
    if (platform::fileExists(beside) || platform::folderIsWritable(folderOf(beside)) ||
        configFolder.empty())
        return beside;
    return configFolder + "/" + nameOf(beside);
}

std::string listNotSavedText(const std::string& reason) {
    return "The file list was not saved.\n\r" + reason;
}

}  // namespace core
