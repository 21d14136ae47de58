#pragma once

#include <windows.h>

namespace winui {

// The pixels per logical inch a window is drawn at; 96 when they cannot be read.
int dpiOf(HWND window);

}  // namespace winui
