#pragma once

#include <string>

#include "core/message_dialog.h"
#include "platform/file_system.h"

namespace core {

// Where a folder picker opens for a file at target: the folder it would go in, or the nearest
// existing folder above that (links followed), without a trailing separator but at a root.
// Empty for a target with no folder part (a picker then opens at the current folder, where such
// a file would go) or under no existing folder.
std::string nearestExistingFolder(platform::FileSystem& files, const std::string& target);

// Whether a folder picker may take folder, the one picked or typed there (shown: as the system
// writes it, for the messages). A name that holds a control character is refused with an error,
// since a file name here cannot hold one. A folder that does not exist is offered to be made,
// with every missing level: a No, or a failure (told), leaves the picker open.
bool acceptPickedFolder(platform::FileSystem& files, MessageDialog& dialogs,
                        const std::string& folder, const std::string& shown);

// The picker's messages, about the folder as shown.
std::string folderNameHoldsControlText(const std::string& shown);
std::string createMissingFolderText(const std::string& shown);
std::string folderNotCreatedText(const std::string& shown);

}  // namespace core
