#pragma once

#include <windows.h>

namespace winui {

// A 32-bit top-down DIB section of size (rows of BGRA, 4 bytes a pixel); bits gets its pixels.
// The caller deletes it; null when Windows refuses.
HBITMAP createPixelBitmap(SIZE size, void** bits);

// The painting messages of a window that draws all of itself with paint, on the screen or into
// a print's device context: WM_ERASEBKGND (nothing to erase), WM_PAINT and WM_PRINTCLIENT. True,
// with what the window answers in result, when message is one of them.
bool paintedWindowMessage(HWND window, UINT message, WPARAM wParam, void (*paint)(HWND, HDC),
                          LRESULT* result);

}  // namespace winui
