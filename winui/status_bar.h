#pragma once

#include <windows.h>

#include <string>

namespace winui {

// Room for text in a status bar panel of width pixels: the panel less the edge and margin the
// status bar draws its text inside (an edge each side and three pixels before the text).
int statusTextRoom(int width);

// StatusBar1's font: the window's status font, Tahoma of 12 pixels at 96 DPI, or the largest
// smaller Tahoma in which panel 0's text ("Progress") fits its 50 pixels; the Qt window draws
// it so too. Set on the status bar while this lives, which owns the font.
class StatusBarFont {
public:
    StatusBarFont(HWND statusBar, const std::wstring& panel0Text, int dpi);
    ~StatusBarFont();
    StatusBarFont(const StatusBarFont&) = delete;
    StatusBarFont& operator=(const StatusBarFont&) = delete;

    HFONT font() const { return m_font; }

private:
    HFONT m_font = nullptr;
};

// The width of text in control's font, in pixels.
int textWidthIn(HWND control, const std::wstring& text);

}  // namespace winui
