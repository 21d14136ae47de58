#pragma once

#include <windows.h>

namespace winui {

// Panel2's background, JvGradient1: core::MountGradient painted by the window itself over the
// panel's place, and the ground of the labels, check boxes, radio buttons and group boxes that lie
// over it, so that they show the gradient through. Their text is black on it whatever the
// system's colours, as the gradient is the program's own light one (the Qt window does the same).
class GradientPanel {
public:
    // The gradient over area of window's client area, in its pixels.
    GradientPanel(HWND window, RECT area);
    ~GradientPanel();
    GradientPanel(const GradientPanel&) = delete;
    GradientPanel& operator=(const GradientPanel&) = delete;

    RECT area() const { return m_area; }
    // Paints the window's ground into context (the window's client area, as WM_ERASEBKGND and
    // WM_PRINTCLIENT give it): the gradient over the panel, the button face elsewhere.
    void paintWindowGround(HDC context) const;
    // What WM_CTLCOLORSTATIC and WM_CTLCOLORBTN answer for control, drawing into context: for a
    // label, check box, radio button or group box over the panel, the gradient lined up with the
    // panel, with black text on a transparent ground; null for any other control (an edit, a
    // push button, one away from the panel), which keeps the system's colours.
    HBRUSH groundOf(HWND control, HDC context) const;

private:
    HWND m_window;
    RECT m_area;
    HBITMAP m_bitmap = nullptr;
    HBRUSH m_brush = nullptr;
};

}  // namespace winui
