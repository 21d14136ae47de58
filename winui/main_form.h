#pragma once

#include <windows.h>

#include <memory>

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

    // The client area's size at 96 DPI, in logical pixels.
    static constexpr int kClientWidth = 747;
    static constexpr int kClientHeight = 484;

private:
    TForm1() = default;
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);

    HWND m_window = nullptr;
};

}  // namespace winui
