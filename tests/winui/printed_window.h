#pragma once

// What a window draws, taken as pixels: the window paints its client area into a bitmap of the
// test's (WM_PRINTCLIENT), as it paints on the screen, which Wine's null graphics driver has not.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "core/forms/mount_gradient.h"

namespace winui_test {

class PrintedWindow {
public:
    // Asks window to paint its client area, ground and all. The bitmap starts in kUnpainted, so
    // that a part the window leaves alone shows.
    explicit PrintedWindow(HWND window);

    int width() const { return m_width; }
    int height() const { return m_height; }
    core::Rgb at(int x, int y) const;
    // How many pixels of the area (all of it by default) have colour.
    int count(core::Rgb colour, RECT area = {}) const;
    // The darkest pixel's brightness in area, 0 (black) to 255: how dark its text is.
    int darkest(RECT area = {}) const;

    static constexpr core::Rgb kUnpainted{0xFF, 0x00, 0xFF};

private:
    RECT within(RECT area) const;

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;
};

// A COLORREF as the printed pixels hold it.
core::Rgb rgbOf(COLORREF colour);

}  // namespace winui_test
