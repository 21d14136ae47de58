#pragma once

#include <windows.h>

#include <memory>

#include "winui/form_controls.h"

namespace winui {

// The main window Form1 of fillforge.exe: its frame, title and size. The window belongs to this
// object, which destroys it when it goes.
class TForm1 {
public:
    // Makes the window, hidden, centred on the primary monitor's work area. Its client area is
    // the Qt window's 747 x 484 logical pixels, scaled by the screen's DPI. Empty when Windows
    // refuses to make it.
    static std::unique_ptr<TForm1> create(HINSTANCE instance);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND handle() const { return m_window; }
    // The named control of the window (its name in core's tables), or null.
    HWND control(const char* name) const;
    // The window's pixels per logical inch, which its places and fonts are scaled by.
    int dpi() const { return m_dpi; }

    // The client area's size at 96 DPI, in logical pixels.
    static constexpr int kClientWidth = 747;
    static constexpr int kClientHeight = 484;

private:
    TForm1() = default;
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);

    // What FormCreate does once the controls are made: their defaults, the list's columns, the
    // progress bar moved into the status bar, STOP off.
    void setUpControls();

    HWND m_window = nullptr;
    int m_dpi = USER_DEFAULT_SCREEN_DPI;
    std::unique_ptr<FormControls> m_controls;
};

}  // namespace winui
