/*
 * Checks folders for a target path: nearestExistingFolder walks up from the target's folder to the
 * first one that exists as a directory. acceptPickedFolder refuses a picked folder whose name
 * holds a control character, and offers to create a missing one, reporting when that fails. The
 * text helpers build the messages it shows.
 */
#include "core/folder_choice.h"

#include <algorithm>

#include "core/name_characters.h"
#include "core/path_text.h"
#include "platform/path_parts.h"
#include "platform/whole_file.h"

namespace core {
namespace {

// folder without the separator it ends with, unless that is all a root is ("/", "C:\").
std::string withoutTrailingSeparator(std::string folder) {
    // The name part starts at the end only when folder ends with a separator: "/home/" becomes
    // "/home", while "/" (one character) and "C:\" (a colon before it) stay.
    if (folder.size() > 1 && platform::fileNameStart(folder) == folder.size() &&
        folder[folder.size() - 2] != ':')
        folder.pop_back();
    return folder;
}

}  // namespace

std::string nearestExistingFolder(platform::FileSystem& files, const std::string& target) {
    std::string folder = withoutTrailingSeparator(folderPart(target));
    while (!folder.empty()) {
        const auto kind = files.targetKind(folder);
        if (kind.ok() && kind.value() == platform::EntryKind::Directory) return folder;
        const std::string above = withoutTrailingSeparator(folderPart(folder));
        // A root is its own folder part, so the walk ends there instead of looping; nothing found
        // then gives an empty string.
        if (above == folder) break;
        folder = above;
    }
    return {};
}

bool acceptPickedFolder(platform::FileSystem& files, MessageDialog& dialogs,
                        const std::string& folder, const std::string& shown) {
    // The file name field drops control characters, which would lead to another folder.
    if (std::any_of(folder.begin(), folder.end(),
                    [](char c) { return isControlCharacter(static_cast<unsigned char>(c)); })) {
        dialogs.show(MessageType::Error, MessageButtons::Ok, folderNameHoldsControlText(shown));
        return false;
    }
    const auto kind = files.targetKind(folder);
    // Anything already at the path is accepted, whatever its kind; a failed look is treated as a
    // missing folder and leads to the question.
    if (kind.ok() && kind.value() != platform::EntryKind::Missing) return true;
    if (dialogs.show(MessageType::Confirmation, MessageButtons::YesNoDefaultYes,
                     createMissingFolderText(shown)) != MessageAnswer::Yes)
        return false;
    // makeFolders gives an error when it fails, so a value here means no folder was made.
    if (platform::makeFolders(folder)) {
        dialogs.show(MessageType::Error, MessageButtons::Ok, folderNotCreatedText(shown));
        return false;
    }
    return true;
}

std::string folderNameHoldsControlText(const std::string& shown) {
    return "The name of the folder " + shown +
           " holds a control character, which a file name here cannot hold.";
}

std::string createMissingFolderText(const std::string& shown) {
    return "The folder " + shown + " does not exist. Create it?";
}

std::string folderNotCreatedText(const std::string& shown) {
    return "Cannot create the folder " + shown + ".";
}

}  // namespace core
