#include "winui/gradient_panel.h"

#include <cstdint>
#include <cwchar>

#include "core/forms/mount_gradient.h"
#include "winui/painted_window.h"

namespace winui {
namespace {

// The controls that draw their ground with the brush their parent gives: labels, and the
// BUTTON class's check boxes, radio buttons and group boxes. Push buttons draw a face of the
// system's colours, whose caption keeps the system's colour too.
bool drawsOnItsParentsGround(HWND control) {
    wchar_t name[16] = {};
    if (!GetClassNameW(control, name, 16)) return false;
    if (_wcsicmp(name, L"Static") == 0) return true;
    if (_wcsicmp(name, L"Button") != 0) return false;
    switch (GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
        case BS_GROUPBOX:
            return true;
        default:
            return false;
    }
}

// A brush's pattern starts at its origin in device pixels: the panel's top left corner, given in
// context's own coordinates, as the device sees it.
void alignPatternAt(HDC context, POINT panelCorner) {
    LPtoDP(context, &panelCorner, 1);
    SetBrushOrgEx(context, panelCorner.x, panelCorner.y, nullptr);
}

}  // namespace

GradientPanel::GradientPanel(HWND window, RECT area) : m_window(window), m_area(area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return;
    void* bits = nullptr;
    m_bitmap = createPixelBitmap({width, height}, &bits);
    if (!m_bitmap || !bits) return;
    const core::MountGradient gradient(width, height);
    auto* pixel = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const core::Rgb colour = gradient.colorAt(x, y);
            *pixel++ = (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) |
                       colour.blue;
        }
    }
    m_brush = CreatePatternBrush(m_bitmap);
}

GradientPanel::~GradientPanel() {
    if (m_brush) DeleteObject(m_brush);
    if (m_bitmap) DeleteObject(m_bitmap);
}

void GradientPanel::paintWindowGround(HDC context) const {
    RECT client{};
    GetClientRect(m_window, &client);
    const int saved = SaveDC(context);
    if (m_brush) {
        alignPatternAt(context, {m_area.left, m_area.top});
        FillRect(context, &m_area, m_brush);
        ExcludeClipRect(context, m_area.left, m_area.top, m_area.right, m_area.bottom);
    }
    FillRect(context, &client, GetSysColorBrush(COLOR_BTNFACE));
    RestoreDC(context, saved);
}

HBRUSH GradientPanel::groundOf(HWND control, HDC context) const {
    if (!m_brush || !drawsOnItsParentsGround(control)) return nullptr;
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&place), 2);
    RECT over{};
    if (!IntersectRect(&over, &place, &m_area)) return nullptr;
    // The panel's corner in the control's client pixels.
    POINT corner{m_area.left, m_area.top};
    MapWindowPoints(m_window, control, &corner, 1);
    alignPatternAt(context, corner);
    SetBkMode(context, TRANSPARENT);
    SetTextColor(context, RGB(0, 0, 0));
    return m_brush;
}

}  // namespace winui
