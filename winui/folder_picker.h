#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "core/common/user_messages.h"
#include "platform/file_system.h"

namespace winui {

// Asks for a folder, opening at startFolder (UTF-8; empty: the dialog's own choice): the folder
// taken, or nothing when the user cancelled. Tests put an answer in place of the dialog.
using FolderPicker =
    std::function<std::optional<std::string>(HWND owner, const std::string& startFolder)>;

// The system's folder dialog (IFileOpenDialog with FOS_PICKFOLDERS). A folder that
// core::acceptPickedFolder refuses (a name with a control character, a missing folder the user
// did not want made) opens the dialog again there.
FolderPicker systemFolderPicker(platform::FileSystem& files, core::UserMessages& messages);

}  // namespace winui
