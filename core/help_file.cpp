/*
 * Decides which help file a program folder may offer and words the help messages. helpFileIn gives
 * nothing for an unknown or untrusted folder, otherwise the help file when it is a regular file
 * and else the manual's path, unchecked. manualBeside checks that a manual beside a help path can
 * be read.
 */
#include "core/help_file.h"

#include "core/list_location.h"
#include "core/path_text.h"
#include "platform/file_owner.h"
#include "platform/file_system.h"
#include "platform/readable_file.h"

namespace core {

bool helpFolderTrusted(const std::string& programFolder) {
    // Trusted means either a system program tree, or a folder both owned by this user and closed
    // to others' writes; ownership alone is not enough.
    return inSystemProgramTree(programFolder) || (platform::ownedByThisUser(programFolder) &&
                                                  !platform::othersMayWriteFolder(programFolder));
}

std::string helpFileIn(const std::string& programFolder) {
    if (programFolder.empty() || !helpFolderTrusted(programFolder)) return {};
    // A separator is added only when missing, so "/opt/ff" and "/opt/ff/" give the same paths.
    const std::string folder = programFolder.back() == '/' ? programFolder : programFolder + '/';
    const std::string help = folder + kHelpFileName;
    // The manual's path is returned whether or not that file exists.
    return platform::systemFileSystem().isRegularFile(help) ? help : folder + kManualFileName;
}

std::string manualBeside(const std::string& helpPath) {
    if (helpPath.empty()) return {};
    // folderPart is taken to end in its separator, since the name is appended directly.
    const std::string manual = folderPart(helpPath) + kManualFileName;
    return platform::isReadableFile(manual) ? manual : std::string();
}

std::string helpFolderNotTrustedText(const std::string& programFolder) {
    return "Help cannot be opened: the folder of this program, " + programFolder +
           ", is not this user's own, and a help file there may be anyone's";
}

std::string helpNotShownText(const std::string& helpPath, const std::string& reason) {
    if (helpPath.empty()) return "Help cannot be opened: the program's own folder is unknown";
    return "Help cannot be opened: " + helpPath + "\n\r" + reason;
}

std::string manualShownHereText(const std::string& reason) {
    return "No web browser could open the manual (" + reason + "), so Fillforge shows it here.";
}

}  // namespace core
