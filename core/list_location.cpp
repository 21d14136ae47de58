/*
 * Decides where the file list is read at start and saved at close, and builds the warnings about
 * it. chooseListLocation starts from the path listPathBeside gives. It moves saving to the
 * configuration folder only when the program's folder is not writable and such a folder exists.
 * sessionSavePath then avoids saving over a start list that could not be read.
 */
#include "core/list_location.h"

#include "core/numbered_name.h"
#include "core/path_text.h"

namespace core {
namespace {

// True when something (a file, a folder, a link, even a dangling one) is at path.
bool somethingAt(platform::FileSystem& files, const std::string& path) {
    const platform::Result<platform::EntryKind> kind = files.entryKind(path);
    // A query that fails counts as nothing there.
    return kind.ok() && kind.value() != platform::EntryKind::Missing;
}

}  // namespace

std::string listPathBeside(const std::string& programPath) {
    std::string name = fileNamePart(programPath);
    const std::size_t dot = name.find_last_of('.');
    // dot > 0 keeps a name whose only dot leads it whole: ".tool" gives ".tool.ini", while
    // "tool.bin" gives "tool.ini".
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return folderPart(programPath) + name + ".ini";
}

ListLocation chooseListLocation(platform::FileSystem& files, const std::string& programPath,
                                const std::string& configFolder) {
    const std::string beside = listPathBeside(programPath);
    const std::string folder = folderPart(beside);
    // A bare program name has an empty folder part, so the current folder is checked.
    if (files.folderIsWritable(folder.empty() ? "." : folder) || configFolder.empty())
        return {beside, beside};
    const std::string perUser = configFolder + "/" + fileNamePart(beside);
    // Any existing per-user entry wins, even one that is not a regular file.
    const bool startFromBeside = !somethingAt(files, perUser) && somethingAt(files, beside);
    return {startFromBeside ? beside : perUser, perUser};
}

std::string sessionSavePath(platform::FileSystem& files, const ListLocation& location,
                            bool startListUnreadable) {
    if (!startListUnreadable || location.loadPath != location.savePath) return location.savePath;
    // Counts up from 2 until a name is free: "a/list.ini" gives "a/list2.ini", then "a/list3.ini".
    for (int number = 2;; ++number) {
        const std::string candidate = numberedName(location.savePath, number);
        if (!somethingAt(files, candidate)) return candidate;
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
