#pragma once

#include <windows.h>

#include <span>

#include "winui/form_controls.h"

namespace winui {

// Gives the glyph buttons, which show an icon and no text, their hint as the name a screen
// reader reads ("Disk Free Size", not "button"), through the system's accessibility annotations.
// The fields are named by the labels before them in the window's order.
void nameGlyphButtons(const FormControls& controls, core::CaptionForm form,
                      std::span<const ControlEntry> entries);

}  // namespace winui
