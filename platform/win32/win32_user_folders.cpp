// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <shlobj.h>
// clang-format on

#include "platform/user_folders.h"
#include "platform/win32/wide_text.h"

namespace platform {

std::string userConfigFolder(const std::string& program) {
    // The per-user, per-machine folder for settings (%LOCALAPPDATA%), as the system names it.
    wchar_t* folder = nullptr;
    std::string path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &folder)) && folder)
        path = win32::utf8Of(folder) + "\\" + program;
    CoTaskMemFree(folder);
    return path;
}

std::vector<std::string> systemProgramFolders() {
    std::vector<std::string> folders;
    for (const KNOWNFOLDERID& id : {FOLDERID_ProgramFiles, FOLDERID_ProgramFilesX86}) {
        wchar_t* folder = nullptr;
        if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &folder)) && folder)
            folders.push_back(win32::utf8Of(folder));
        CoTaskMemFree(folder);
    }
    return folders;
}

}  // namespace platform
