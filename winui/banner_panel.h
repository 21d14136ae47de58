#pragma once

#include <windows.h>

#include "winui/form_controls.h"

namespace winui {

// Panel1, the banner along the top of the main window, drawn as the Qt window draws it: Image1
// (the banner's background picture) filling it, Image2 (the logo, 138 x 86) at its left, and
// LabelEffect1 (label_effect.h) with its caption from core's table. The pictures come from the
// program's resources (winui/pictures.cmake), scaled once to the window's DPI.
inline constexpr int kIdPanel1 = 99;
inline constexpr const wchar_t* kBannerPanelClass = L"TBannerPanel";

// Makes Panel1 and LabelEffect1 in form at their places in controls (core's places table). The
// panel takes no focus and answers WM_PRINTCLIENT with its pictures. Null when Windows refuses.
HWND createBannerPanel(HWND form, const FormControls& controls, int dpi);

}  // namespace winui
