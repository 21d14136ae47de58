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

int monitorDpiOf(HWND window) {
    // GetDpiForWindow came with Windows 10 (1607): looked up, so that the program still starts on
    // Windows 8.
    using DpiForWindow = UINT(WINAPI*)(HWND);
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    const auto dpiForWindow = user32 ? reinterpret_cast<DpiForWindow>(reinterpret_cast<void*>(
                                           GetProcAddress(user32, "GetDpiForWindow")))
                                     : nullptr;
    return dpiForWindow && window ? static_cast<int>(dpiForWindow(window)) : 0;
}

void setWindowDpi(HWND topLevel, int dpi) {
    SetPropW(topLevel, kDpiProperty, reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(dpi)));
}

void forgetWindowDpi(HWND topLevel) { RemovePropW(topLevel, kDpiProperty); }

}  // namespace winui
