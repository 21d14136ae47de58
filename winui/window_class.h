#pragma once

#include <windows.h>

namespace winui {

// Registers the window class of a form once (a second call finds it): the arrow cursor, the
// button face behind the controls, the program's icon, procedure for its messages. False when
// Windows refuses.
bool registerFormClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure);

// Gives window the program's icon for its title bar (ICON_SMALL) and Alt+Tab (ICON_BIG) at dpi:
// the system's icon sizes, scaled from the screen's DPI to dpi. Icons it had from an earlier call
// go; forgetProgramIcons, at WM_DESTROY, takes the last ones away.
void setProgramIcons(HWND window, int dpi);
void forgetProgramIcons(HWND window);

// The form object a window of its class belongs to, for its window procedure: kept from the
// creation parameter at WM_NCCREATE; null before that, and once the procedure has cleared it.
template <typename Form>
Form* formOfWindow(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    return reinterpret_cast<Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace winui
