#pragma once

#include <windows.h>

#include "winui/form_controls.h"

namespace winui {

// The icon each glyph button of the main window shows (an ICON resource of the program, drawn
// from the Qt window's SVG of that button).
struct ButtonGlyph {
    const char* control;
    const wchar_t* icon;
};

inline constexpr ButtonGlyph kButtonGlyphs[] = {
    {"FlatSpeedButton3", L"GLYPH_DISK_FREE_SIZE"},
    {"JvXPButton6", L"GLYPH_HELP"},
    {"JvXPButton4", L"GLYPH_CLEAR_ALL_FILES"},
    {"FlatSpeedButton1", L"GLYPH_DIRECTORY_TO_MAKE_FILE"},
    {"FlatSpeedButton2", L"GLYPH_ADD_FILE_TO_LIST"},
};

// The glyphs' size: 18 logical pixels square, as the Qt window has them.
inline constexpr int kGlyphSize = 18;

// Gives each glyph button of controls its icon (BM_SETIMAGE), kGlyphSize at dpi. The icons go
// with their buttons.
void setButtonGlyphs(const FormControls& controls, int dpi);

}  // namespace winui
