#include "winui/status_bar.h"

// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

namespace winui {
namespace {

// Tahoma as the status bar's text, pixels high at 96 DPI.
HFONT statusFont(int pixels, int dpi) {
    return CreateFontW(-MulDiv(pixels, dpi, USER_DEFAULT_SCREEN_DPI), 0, 0, 0, FW_NORMAL, FALSE,
                       FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       CLEARTYPE_QUALITY, DEFAULT_PITCH, L"Tahoma");
}

int textWidthInFont(HWND control, HFONT font, const std::wstring& text) {
    HDC context = GetDC(control);
    if (!context) return 0;
    HGDIOBJ before = SelectObject(context, font);
    SIZE size{};
    GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(context, before);
    ReleaseDC(control, context);
    return size.cx;
}

constexpr int kLargestPixels = 12;
constexpr int kSmallestPixels = 8;

}  // namespace

int statusTextRoom(int width) {
    // An edge of a pixel each side, and three pixels before the text, as comctl32 draws a panel.
    return width - 1 - 3 - 1;
}

int textWidthIn(HWND control, const std::wstring& text) {
    return textWidthInFont(control,
                           reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), text);
}

StatusBarFont::StatusBarFont(HWND statusBar, const std::wstring& panel0Text, int dpi) {
    RECT panel{};
    SendMessageW(statusBar, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&panel));
    const int room = statusTextRoom(panel.right - panel.left);
    for (int pixels = kLargestPixels; pixels >= kSmallestPixels; --pixels) {
        HFONT font = statusFont(pixels, dpi);
        if (!font) continue;
        if (m_font) DeleteObject(m_font);
        m_font = font;
        if (textWidthInFont(statusBar, font, panel0Text) <= room) break;
    }
    if (m_font) SendMessageW(statusBar, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), TRUE);
}

StatusBarFont::~StatusBarFont() {
    if (m_font) DeleteObject(m_font);
}

}  // namespace winui
