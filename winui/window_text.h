#pragma once

#include <windows.h>

#include <string>

namespace winui {

// A window's or a control's text, whole.
std::wstring windowText(HWND window);

}  // namespace winui
