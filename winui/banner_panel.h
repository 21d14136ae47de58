#pragma once

#include <windows.h>

#include "winui/form_controls.h"

namespace winui {

// Panel1, the banner along the top of the main window, drawn as the Qt window draws it: Image1
// (the banner's background picture) filling it, Image2 (the logo, 138 x 86) at its left, and
// LabelEffect1 (label_effect.h) with its caption from core's table. The pictures come from the
// program's resources (winui/pictures.cmake), scaled to the window's DPI each time it changes.
inline constexpr int kIdPanel1 = 99;
inline constexpr const wchar_t* kBannerPanelClass = L"TBannerPanel";

// Makes Panel1 and LabelEffect1 in form at their places in controls (core's places table). The
// panel takes no focus and answers WM_PRINTCLIENT with its pictures. Null when Windows refuses.
HWND createBannerPanel(HWND form, const FormControls& controls);

// Lays panel out at controls' DPI, as it is made: its place and LabelEffect1's, the label's font,
// and its pictures read again at their new sizes.
void layOutBannerPanel(HWND panel, const FormControls& controls);

}  // namespace winui
