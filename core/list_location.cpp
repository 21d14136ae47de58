#include "core/list_location.h"

#include "core/path_text.h"
#include "platform/file_system.h"
#include "platform/whole_file.h"

namespace core {

std::string listPathBeside(const std::string& programPath) {
    std::string name = fileNamePart(programPath);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return folderPart(programPath) + name + ".ini";
}

std::string chooseListPath(const std::string& programPath, const std::string& configFolder) {
    const std::string beside = listPathBeside(programPath);
    const std::string folder = folderPart(beside);
    if (platform::systemFileSystem().isRegularFile(beside) ||
        platform::folderIsWritable(folder.empty() ? "." : folder) || configFolder.empty())
        return beside;
    return configFolder + "/" + fileNamePart(beside);
}

std::string listNotSavedText(const std::string& reason) {
    return "The file list was not saved.\n\r" + reason;
}

}  // namespace core
