// fillforge.exe: the program entry of the window for Windows.
// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <cwchar>
#include <cwctype>

#include "winui/main_form.h"
#include "winui/message_loop.h"

namespace {

// FILLFORGE_CLOSE_AFTER_MS=N in the environment makes the window close itself N milliseconds
// after it is shown, as its close box would: the installer's and the screenshot's tests start the
// installed program unattended and wait for it to end. Without it (or with anything but digits)
// the window stays until the user closes it.
constexpr const wchar_t* kCloseAfterVariable = L"FILLFORGE_CLOSE_AFTER_MS";
constexpr UINT_PTR kCloseTimer = 0xF1F0;

bool closeAfterRequested(UINT* milliseconds) {
    wchar_t text[16];
    const DWORD length = GetEnvironmentVariableW(kCloseAfterVariable, text, 16);
    if (length == 0 || length >= 16) return false;
    for (DWORD i = 0; i < length; ++i) {
        if (!std::iswdigit(text[i])) return false;
    }
    *milliseconds = static_cast<UINT>(std::wcstoul(text, nullptr, 10));
    return true;
}

void CALLBACK closeWindowNow(HWND window, UINT /*message*/, UINT_PTR timer, DWORD /*time*/) {
    KillTimer(window, timer);
    PostMessageW(window, WM_CLOSE, 0, 0);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int showCommand) {
    const INITCOMMONCONTROLSEX controls{
        sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES |
                                          ICC_BAR_CLASSES | ICC_PROGRESS_CLASS | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);
    std::unique_ptr<winui::TForm1> form = winui::TForm1::create(instance);
    if (!form) return 1;
    ShowWindow(form->handle(), showCommand);
    UINT closeAfter = 0;
    if (closeAfterRequested(&closeAfter)) {
        SetTimer(form->handle(), kCloseTimer, closeAfter, closeWindowNow);
    }
    return winui::runMessageLoop(form->handle());
}
