/*
 * Helpers for windows that paint all of themselves: a 32-bit DIB section to draw pixels into, and
 * a handler that answers the three painting messages by calling the window's own paint function.
 */
#include "winui/painted_window.h"

namespace winui {

HBITMAP createPixelBitmap(SIZE size, void** bits) {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = size.cx;
    format.bmiHeader.biHeight = -size.cy;  // top-down: the first row is the top one
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, bits, nullptr, 0);
}

bool paintedWindowMessage(HWND window, UINT message, WPARAM wParam, void (*paint)(HWND, HDC),
                          LRESULT* result) {
    switch (message) {
        case WM_ERASEBKGND:
            *result = 1;  // the paint covers all of it, so nothing flickers
            return true;
        case WM_PAINT: {
            PAINTSTRUCT painting{};
            HDC context = BeginPaint(window, &painting);
            // A null context from BeginPaint skips the paint, but EndPaint is still called to pair
            // with it.
            if (context) paint(window, context);
            EndPaint(window, &painting);
            *result = 0;
            return true;
        }
        case WM_PRINTCLIENT:
            // The target context comes in wParam here, so no BeginPaint is used.
            paint(window, reinterpret_cast<HDC>(wParam));
            *result = 0;
            return true;
        default:
            return false;
    }
}

}  // namespace winui
