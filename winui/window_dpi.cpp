#include "winui/window_dpi.h"

namespace winui {

int dpiOf(HWND window) {
    HDC context = GetDC(window);
    if (!context) return USER_DEFAULT_SCREEN_DPI;
    const int dpi = GetDeviceCaps(context, LOGPIXELSX);
    ReleaseDC(window, context);
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

}  // namespace winui
