#pragma once

#include <windows.h>

#include "winui/form_controls.h"
#include "winui/picture_ids.h"

namespace winui {

// The icon each glyph button of the main window shows (an ICON resource of the program, drawn
// from the Qt window's SVG of that button).
struct ButtonGlyph {
    const char* control;
    int icon;
};

inline constexpr ButtonGlyph kButtonGlyphs[] = {
    {"FlatSpeedButton3", FILLFORGE_GLYPH_DISK_FREE_SIZE},
    {"JvXPButton6", FILLFORGE_GLYPH_HELP},
    {"JvXPButton4", FILLFORGE_GLYPH_CLEAR_ALL_FILES},
    {"FlatSpeedButton1", FILLFORGE_GLYPH_DIRECTORY_TO_MAKE_FILE},
    {"FlatSpeedButton2", FILLFORGE_GLYPH_ADD_FILE_TO_LIST},
};

// The glyphs' size: 18 logical pixels square, as the Qt window has them.
inline constexpr int kGlyphSize = 18;

// Gives each glyph button of controls its icon (BM_SETIMAGE), kGlyphSize at dpi; again at a new
// DPI, when the icon it had goes. The icons go with their buttons.
void setButtonGlyphs(const FormControls& controls, int dpi);

}  // namespace winui
