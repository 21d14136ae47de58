#pragma once

#include <windows.h>

namespace winui {

// STOP's caption colours, as the Qt window's style gives them: red, and a pale red while it is
// off (between runs).
inline constexpr COLORREF kStopCaption = RGB(0xFF, 0x00, 0x00);
inline constexpr COLORREF kStopCaptionDisabled = RGB(0xD9, 0xA6, 0xA6);

// Draws the owner-drawn STOP button JvXPButton3 for its WM_DRAWITEM: the system's push button
// (themed where a theme is on), pushed in, focused or off as its state says, and its caption in
// the button's font (bold Tahoma) in red.
void drawStopButton(const DRAWITEMSTRUCT& item);

}  // namespace winui
