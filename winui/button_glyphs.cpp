#include "winui/button_glyphs.h"

// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include "winui/resource_pictures.h"

namespace winui {
namespace {

constexpr UINT_PTR kGlyphOwner = 0x6C79;

// A button does not own the image it is given: this destroys the icon as the button goes.
LRESULT CALLBACK destroyGlyphWithButton(HWND button, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR /*id*/, DWORD_PTR /*data*/) {
    if (message == WM_NCDESTROY) {
        const auto icon = reinterpret_cast<HICON>(SendMessageW(button, BM_GETIMAGE, IMAGE_ICON, 0));
        RemoveWindowSubclass(button, &destroyGlyphWithButton, kGlyphOwner);
        if (icon) DestroyIcon(icon);
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

}  // namespace

void setButtonGlyphs(const FormControls& controls, int dpi) {
    for (const ButtonGlyph& glyph : kButtonGlyphs) {
        HWND button = controls.control(glyph.control);
        if (!button) continue;
        const auto instance =
            reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(button, GWLP_HINSTANCE));
        HICON icon = loadResourceIcon(instance, MAKEINTRESOURCEW(glyph.icon),
                                      MulDiv(kGlyphSize, dpi, USER_DEFAULT_SCREEN_DPI));
        if (!icon) continue;
        if (!SetWindowSubclass(button, &destroyGlyphWithButton, kGlyphOwner, 0)) {
            DestroyIcon(icon);
            continue;
        }
        // The icon of a DPI the window had before goes now.
        if (const auto previous = reinterpret_cast<HICON>(
                SendMessageW(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon))))
            DestroyIcon(previous);
    }
}

}  // namespace winui
