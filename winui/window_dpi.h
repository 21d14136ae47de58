#pragma once

#include <windows.h>

namespace winui {

// The pixels per logical inch a window is drawn at: what its top-level window was last laid out
// at (setWindowDpi), else the screen's; 96 when they cannot be read.
int dpiOf(HWND window);

// The DPI of the monitor window lies on, as Windows 10 tells it to a program aware of each
// monitor's DPI; 0 where the system cannot tell (Windows 8 and 8.1).
int monitorDpiOf(HWND window);

// Records that the top-level window is laid out at dpi, for the parts that draw inside it and
// read the DPI from their own window (the bar's note, the status bar's panels).
void setWindowDpi(HWND topLevel, int dpi);
// Takes the record away, as the window is destroyed (WM_DESTROY).
void forgetWindowDpi(HWND topLevel);

}  // namespace winui
