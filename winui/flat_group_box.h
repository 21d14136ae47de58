#pragma once

#include <windows.h>

namespace winui {

// The frames of the two group boxes, as the Qt window's style sheet draws them: FlatGroupBox2's
// blue-grey, FlatGroupBox1's own border colour (10471888, a pale khaki).
inline constexpr COLORREF kGroupBoxFrame = RGB(0x7F, 0x9D, 0xB9);
inline constexpr COLORREF kAttributesGroupBoxFrame = RGB(0xD0, 0xC8, 0x9F);

// Draws the group box box flat from now on: a frame of one logical pixel in frame instead of the
// system's etched one, and its title over the frame's top on its parent's ground (what the
// parent answers to WM_CTLCOLORSTATIC, the panel's gradient). Undone when the box is destroyed.
void drawGroupBoxFlat(HWND box, COLORREF frame);

}  // namespace winui
