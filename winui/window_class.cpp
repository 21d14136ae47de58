/*
 * Gives the program's forms their window class and icons. registerFormClass registers a class once
 * per name, with the program icon at the system's sizes. setProgramIcons later loads icons sized
 * for a window's own DPI and swaps them in through replaceIcon, which destroys each icon it
 * replaces. forgetProgramIcons clears both icons, so the last pair is destroyed too.
 */
#include "winui/window_class.h"

#include <utility>

#include "winui/picture_ids.h"
#include "winui/resource_pictures.h"
#include "winui/window_dpi.h"

namespace winui {

bool registerFormClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    // A class already registered under this name counts as success and is left as it is.
    if (GetClassInfoExW(instance, name, &windowClass)) return true;
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The program's icon (its first icon resource) in the title bar, the taskbar and Alt+Tab.
    windowClass.hIcon = loadResourceIcon(instance, MAKEINTRESOURCEW(FILLFORGE_PROGRAM_ICON),
                                         GetSystemMetrics(SM_CXICON));
    windowClass.hIconSm = loadResourceIcon(instance, MAKEINTRESOURCEW(FILLFORGE_PROGRAM_ICON),
                                           GetSystemMetrics(SM_CXSMICON));
    // A system colour index plus one stands in for a brush handle as a class background.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = name;
    return RegisterClassExW(&windowClass) != 0;
}

namespace {

// Sets the window's icon of which, destroying the one it replaces (a window does not own them).
void replaceIcon(HWND window, WPARAM which, HICON icon) {
    if (const auto previous = reinterpret_cast<HICON>(
            SendMessageW(window, WM_SETICON, which, reinterpret_cast<LPARAM>(icon))))
        DestroyIcon(previous);
}

}  // namespace

void setProgramIcons(HWND window, int dpi) {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
    // The system's icon metrics are for the screen's DPI, so MulDiv rescales them to dpi:
    // SM_CXICON 32 at a screen of 96 and dpi 144 gives 48.
    const int screen = dpiOf(nullptr);
    const std::pair<WPARAM, int> kIcons[] = {{ICON_BIG, SM_CXICON}, {ICON_SMALL, SM_CXSMICON}};
    // An icon that fails to load leaves the window's current icon in place.
    for (const auto& [which, metric] : kIcons)
        if (HICON icon = loadResourceIcon(instance, MAKEINTRESOURCEW(FILLFORGE_PROGRAM_ICON),
                                          MulDiv(GetSystemMetrics(metric), dpi, screen)))
            replaceIcon(window, which, icon);
}

void forgetProgramIcons(HWND window) {
    // Setting a null icon hands back the one in place, which replaceIcon then destroys.
    for (const WPARAM which : {ICON_BIG, ICON_SMALL}) replaceIcon(window, which, nullptr);
}

}  // namespace winui
