/*
 * Captures a window's client area as 32-bit pixels by having the window paint into a top-down DIB
 * section through WM_PRINTCLIENT, then copying the bits into m_pixels so the bitmap can be freed
 * at once. at() reads one pixel back as core::Rgb, and count() and darkest() scan a rectangle that
 * within() first clips to the capture, taking an empty rectangle as the whole of it. A capture
 * that could not be made leaves width and height at zero, so every scan covers no pixels and at()
 * always returns kUnpainted.
 */
#include "tests/winui/printed_window.h"

#include <algorithm>

namespace winui_test {

// COLORREF keeps red in its low byte; GetRValue, GetGValue and GetBValue take each channel out, so
// RGB(255, 0, 0) gives {255, 0, 0}.
core::Rgb rgbOf(COLORREF colour) {
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

PrintedWindow::PrintedWindow(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    m_width = client.right;
    m_height = client.bottom;
    // A window with no client area, hidden or sized to nothing, gives an empty capture and no
    // bitmap is made.
    if (m_width <= 0 || m_height <= 0) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = m_width;
    // A negative height makes the DIB top-down, so row y starts at y * m_width in the bits, which
    // at() relies on.
    info.bmiHeader.biHeight = -m_height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC context = CreateCompatibleDC(nullptr);
    if (!bitmap || !bits || !context) {
        if (bitmap) DeleteObject(bitmap);
        if (context) DeleteDC(context);
        m_width = m_height = 0;
        return;
    }
    HGDIOBJ before = SelectObject(context, bitmap);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    // In a 32-bit BI_RGB DIB a pixel read as a uint32 is 0x00RRGGBB, so kUnpainted {0xFF, 0x00,
    // 0xFF} is filled as 0x00FF00FF.
    const std::uint32_t unpainted = (std::uint32_t{kUnpainted.red} << 16) |
                                    (std::uint32_t{kUnpainted.green} << 8) | kUnpainted.blue;
    std::fill(pixels, pixels + m_width * m_height, unpainted);
    // PRF_ERASEBKGND asks for the ground too; any pixel the window still skips keeps the fill.
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(context),
                 PRF_CLIENT | PRF_ERASEBKGND);
    // GDI may batch its drawing; flushing before the copy puts every stroke into the bits.
    GdiFlush();
    m_pixels.assign(pixels, pixels + m_width * m_height);
    SelectObject(context, before);
    DeleteDC(context);
    DeleteObject(bitmap);
}

core::Rgb PrintedWindow::at(int x, int y) const {
    // A point outside the capture reads as kUnpainted, the same as a pixel the window never drew.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return kUnpainted;
    const std::uint32_t pixel = m_pixels[static_cast<std::size_t>(y) * m_width + x];
    return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
            static_cast<std::uint8_t>(pixel)};
}

RECT PrintedWindow::within(RECT area) const {
    const RECT all{0, 0, m_width, m_height};
    // The default {} means the whole capture; any other area is clipped, and one wholly outside
    // gives an empty rectangle and so no pixels.
    if (IsRectEmpty(&area)) return all;
    RECT both{};
    IntersectRect(&both, &area, &all);
    return both;
}

int PrintedWindow::count(core::Rgb colour, RECT area) const {
    const RECT part = within(area);
    int found = 0;
    for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x)
            if (at(x, y) == colour) ++found;
    return found;
}

int PrintedWindow::darkest(RECT area) const {
    const RECT part = within(area);
    int least = 255;
    for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x) {
            const core::Rgb pixel = at(x, y);
            // Weighted brightness in whole percents: white gives (255*30 + 255*59 + 255*11) / 100
            // = 255, pure red 76; an empty area leaves 255.
            least = std::min(least, (pixel.red * 30 + pixel.green * 59 + pixel.blue * 11) / 100);
        }
    return least;
}

}  // namespace winui_test
