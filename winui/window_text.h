#pragma once

#include <windows.h>

#include <string>

namespace winui {

// The whole text of a window or control (WM_GETTEXT).
std::wstring windowText(HWND window);

}  // namespace winui
