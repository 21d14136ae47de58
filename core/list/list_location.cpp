/*
 * Decides where the file list is read from and saved to, and words its messages. The list is an
 * ".ini" named after the program, kept beside it unless that folder counts as the system's. A
 * folder counts as the system's when it lies in a system program tree, is not this user's, is
 * writable by others, or cannot be written. The list then goes to the user's config folder.
 * inSystemProgramTree matches the platform's program folders by prefix, and common Unix program
 * paths by path component.
 */
#include "core/list/list_location.h"

#include <algorithm>
#include <set>
#include <vector>

#include "core/common/message_line_break.h"
#include "core/common/path_text.h"
#include "platform/ascii_case.h"
#include "platform/file_owner.h"
#include "platform/user_folders.h"

namespace core {
namespace {

// True when something (a file, a folder, a link, even a dangling one) is at path.
bool somethingAt(platform::FileSystem& files, const std::string& path) {
    const platform::Result<platform::EntryKind> kind = files.entryKind(path);
    // An error reading the entry counts as nothing there.
    return kind.ok() && kind.value() != platform::EntryKind::Missing;
}

std::vector<std::string> pathComponents(const std::string& path) {
    std::vector<std::string> components;
    std::size_t start = 0;
    // The loop runs to start == size, so a last component without a trailing slash is kept. Empty
    // parts are skipped, so "/usr//bin/" gives {"usr", "bin"}.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start) components.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return components;
}

}  // namespace

std::string listPathBeside(const std::string& programPath) {
    std::string name = fileNamePart(programPath);
    const std::size_t dot = name.find_last_of('.');
    // dot > 0 keeps a name with only a leading dot whole: "fillforge.exe" gives "fillforge.ini",
    // ".ff" gives ".ff.ini".
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return folderPart(programPath) + name + ".ini";
}

namespace {

// True when folder is root or lies under it, ASCII letters of either case alike and either slash
// a separator (as Windows compares its paths).
bool atOrUnder(const std::string& folder, const std::string& root) {
    if (root.empty() || folder.size() < root.size()) return false;
    for (std::size_t i = 0; i < root.size(); ++i) {
        const char a = folder[i] == '/' ? '\\' : folder[i];
        const char b = root[i] == '/' ? '\\' : root[i];
        if (platform::lowerAscii(a) != platform::lowerAscii(b)) return false;
    }
    // The boundary check stops "C:\Apps" from matching "C:\AppsX", while a root ending in a
    // separator matches anything that begins with it.
    return folder.size() == root.size() || folder[root.size()] == '\\' ||
           folder[root.size()] == '/' || root.back() == '\\' || root.back() == '/';
}

}  // namespace

bool inSystemProgramTree(const std::string& folder) {
    for (const std::string& programs : platform::systemProgramFolders())
        if (atOrUnder(folder, programs)) return true;
    static const std::set<std::string> kSystemRoots = {"opt", "snap", "app"};
    static const std::set<std::string> kUsrProgramFolders = {
        "bin", "sbin", "lib", "lib32", "lib64", "libx32", "libexec", "local", "games"};
    const std::vector<std::string> components = pathComponents(folder);
    // Only absolute paths are matched here: a first component of opt, snap or app, or nix followed
    // by store.
    if (folder.starts_with('/') && !components.empty()) {
        if (kSystemRoots.count(components[0]) != 0) return true;
        if (components[0] == "nix" && components.size() > 1 && components[1] == "store")
            return true;
    }
    // "usr" followed by a program folder matches anywhere in the path, so "/usr/local/bin" matches
    // at its first two components.
    for (std::size_t i = 0; i + 1 < components.size(); ++i) {
        if (components[i] == "usr" && kUsrProgramFolders.count(components[i + 1]) != 0) return true;
    }
    return false;
}

bool programFolderIsSystems(platform::FileSystem& files, const std::string& folder) {
    // An empty folder means the current folder, for the ownership and write checks; the tree check
    // still gets the empty folder.
    const std::string existing = folder.empty() ? "." : folder;
    return inSystemProgramTree(folder) || !platform::ownedByThisUser(existing) ||
           platform::othersMayWriteFolder(existing) || !files.folderIsWritable(existing);
}

ListLocation chooseListLocation(platform::FileSystem& files, const std::string& programPath,
                                const std::string& configFolder) {
    const std::string beside = listPathBeside(programPath);
    // The returned pair's first path is where the list is read from and its second where it is
    // saved; a folder the user holds alone uses the path beside the program for both.
    if (!programFolderIsSystems(files, folderPart(beside))) return {beside, beside};
    // With no config folder the save path is empty, so only the list beside the program is read.
    if (configFolder.empty()) return {beside, ""};
    const std::string perUser = configFolder + "/" + fileNamePart(beside);
    // Only a folder that nobody but its owner can write holds a list its owner left there: in a
    // shared one (/tmp) the list, or a link at its name, may be anyone's.
    const std::string besideFolder = folderPart(beside).empty() ? "." : folderPart(beside);
    // The list beside the program is read only while no per-user list exists, something is there,
    // and its folder is not open to others' writes; saving still goes to the per-user path.
    const bool startFromBeside = !somethingAt(files, perUser) && somethingAt(files, beside) &&
                                 !platform::othersMayWriteFolder(besideFolder);
    return {startFromBeside ? beside : perUser, perUser};
}

std::string programFolderUnknownText(const std::string& reason) {
    // kMessageLineBreak separates the reason from the consequence.
    return "The folder of this program could not be found: " + reason + "." + kMessageLineBreak +
           "The file list is neither read nor saved in this session.";
}

std::string listNotSavedText(const std::string& reason) {
    return "The file list was not saved." + kMessageLineBreak + reason;
}

}  // namespace core
