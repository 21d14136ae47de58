#include "core/list_location.h"

#include "core/numbered_name.h"
#include "core/path_text.h"
#include "platform/whole_file.h"

namespace core {

std::string listPathBeside(const std::string& programPath) {
    std::string name = fileNamePart(programPath);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return folderPart(programPath) + name + ".ini";
}

ListLocation chooseListLocation(const std::string& programPath, const std::string& configFolder) {
    const std::string beside = listPathBeside(programPath);
    const std::string folder = folderPart(beside);
    if (platform::folderIsWritable(folder.empty() ? "." : folder) || configFolder.empty())
        return {beside, beside};
    const std::string perUser = configFolder + "/" + fileNamePart(beside);
    const bool startFromBeside = !platform::pathExists(perUser) && platform::pathExists(beside);
    return {startFromBeside ? beside : perUser, perUser};
}

std::string sessionSavePath(const ListLocation& location, bool startListUnreadable) {
    if (!startListUnreadable || location.loadPath != location.savePath) return location.savePath;
    for (int number = 2;; ++number) {
        const std::string candidate = numberedName(location.savePath, number);
        if (!platform::pathExists(candidate)) return candidate;
    }
}

std::string programFolderUnknownText(const std::string& reason) {
    return "The folder of this program could not be found: " + reason +
           ".\n\rThe file list is neither read nor saved in this session.";
}

std::string listNotSavedText(const std::string& reason) {
    return "The file list was not saved.\n\r" + reason;
}

std::string listSavedElsewhereText(const std::string& savedTo, const std::string& unread) {
    return "The file list was saved to \"" + savedTo + "\".\n\r\"" + unread +
           "\" could not be read and was left as it is.";
}

}  // namespace core
