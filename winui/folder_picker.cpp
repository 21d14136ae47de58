#include "winui/folder_picker.h"

// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <shobjidl.h>
// clang-format on

#include "core/forms/folder_choice.h"
#include "platform/win32/wide_text.h"

namespace winui {
namespace {

// Releases a COM interface when it goes.
template <typename Interface>
struct Held {
    Interface* pointer = nullptr;
    ~Held() {
        if (pointer) pointer->Release();
    }
};

// One showing of the dialog: the folder taken, or nothing when cancelled or when the system has
// no such dialog.
std::optional<std::string> askOnce(HWND owner, const std::string& startFolder) {
    Held<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&dialog.pointer))))
        return std::nullopt;
    FILEOPENDIALOGOPTIONS options = 0;
    dialog.pointer->GetOptions(&options);
    dialog.pointer->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR);
    if (!startFolder.empty()) {
        Held<IShellItem> start;
        const std::wstring wide = platform::win32::wideOf(startFolder);
        if (SUCCEEDED(
                SHCreateItemFromParsingName(wide.c_str(), nullptr, IID_PPV_ARGS(&start.pointer))))
            dialog.pointer->SetFolder(start.pointer);
    }
    if (FAILED(dialog.pointer->Show(owner))) return std::nullopt;
    Held<IShellItem> picked;
    if (FAILED(dialog.pointer->GetResult(&picked.pointer))) return std::nullopt;
    PWSTR path = nullptr;
    if (FAILED(picked.pointer->GetDisplayName(SIGDN_FILESYSPATH, &path))) return std::nullopt;
    std::string folder = platform::win32::utf8Of(path, wcslen(path));
    CoTaskMemFree(path);
    return folder;
}

}  // namespace

FolderPicker systemFolderPicker(platform::FileSystem& files, core::UserMessages& messages) {
    return [&files, &messages](HWND owner,
                               const std::string& startFolder) -> std::optional<std::string> {
        const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        std::optional<std::string> folder;
        std::string at = startFolder;
        while ((folder = askOnce(owner, at)) &&
               !core::acceptPickedFolder(files, messages, *folder, *folder))
            at = *folder;
        if (SUCCEEDED(com)) CoUninitialize();
        return folder;
    };
}

}  // namespace winui
