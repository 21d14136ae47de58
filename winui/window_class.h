#pragma once

#include <windows.h>

namespace winui {

// Registers the window class of a form once (a second call finds it): the arrow cursor, the
// button face behind the controls, procedure for its messages. False when Windows refuses.
bool registerFormClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure);

}  // namespace winui
