#pragma once

#include <windows.h>

namespace winui {

// The window class of LabelEffect1, the banner's label, as ui/banner_label.* draws it: its text
// (WM_SETTEXT, lines split at '\n') centred in bold red, raised by a light edge above-left and a
// dark shadow below-right, over whatever its parent draws beneath it (WM_PRINTCLIENT), with no
// background of its own. It takes WM_SETFONT and answers WM_GETFONT; until it is given a font it
// draws in the banner's, bold "Times New Roman" of 35 pixels at the window's DPI, which it owns.
inline constexpr const wchar_t* kLabelEffectClass = L"TLabelEffect";

// Makes LabelEffect1 with id and text at place (parent's client pixels) in parent. Null when
// Windows refuses.
HWND createLabelEffect(HWND parent, int id, const wchar_t* text, const RECT& place, int dpi);

// Draws label at dpi from now on: its own font made again at it, its layers offset by it (a font
// given by WM_SETFONT stays the one it draws in).
void setLabelEffectDpi(HWND label, int dpi);

}  // namespace winui
