#include "winui/window_dpi.h"

#include <cstdint>

namespace winui {
namespace {

// The window property that holds the DPI a form was laid out at.
constexpr const wchar_t* kDpiProperty = L"FillforgeDpi";

}  // namespace

int dpiOf(HWND window) {
    if (HWND top = window ? GetAncestor(window, GA_ROOT) : nullptr) {
        const auto laidOut =
            static_cast<int>(reinterpret_cast<std::intptr_t>(GetPropW(top, kDpiProperty)));
        if (laidOut > 0) return laidOut;
    }
    HDC context = GetDC(window);
    if (!context) return USER_DEFAULT_SCREEN_DPI;
    const int dpi = GetDeviceCaps(context, LOGPIXELSX);
    ReleaseDC(window, context);
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

void setWindowDpi(HWND topLevel, int dpi) {
    SetPropW(topLevel, kDpiProperty, reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(dpi)));
}

void forgetWindowDpi(HWND topLevel) { RemovePropW(topLevel, kDpiProperty); }

}  // namespace winui
