#include "winui/main_form.h"

#include <string>

#include "winui/version_title.h"

namespace winui {
namespace {

constexpr const wchar_t* kWindowClass = L"TForm1";
// The caption the title begins with; the version follows it.
constexpr const wchar_t* kCaption = L"Fillforges";
// A fixed dialog frame: no resizing, no maximize box.
constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kFrameExStyle = WS_EX_DLGMODALFRAME;

bool registerWindowClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    if (GetClassInfoExW(instance, kWindowClass, &windowClass)) return true;
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kWindowClass;
    return RegisterClassExW(&windowClass) != 0;
}

// The screen's pixels per logical inch; 96 when it cannot be read.
int screenDpi() {
    HDC screen = GetDC(nullptr);
    if (!screen) return USER_DEFAULT_SCREEN_DPI;
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

// The outer rectangle of a window whose client area has the form's size at dpi, centred on the
// primary monitor's work area.
RECT centredFrame(int dpi) {
    RECT frame{0, 0, MulDiv(TForm1::kClientWidth, dpi, USER_DEFAULT_SCREEN_DPI),
               MulDiv(TForm1::kClientHeight, dpi, USER_DEFAULT_SCREEN_DPI)};
    AdjustWindowRectEx(&frame, kFrameStyle, FALSE, kFrameExStyle);
    RECT work{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const LONG width = frame.right - frame.left;
    const LONG height = frame.bottom - frame.top;
    const LONG left = work.left + (work.right - work.left - width) / 2;
    const LONG top = work.top + (work.bottom - work.top - height) / 2;
    return {left, top, left + width, top + height};
}

}  // namespace

std::unique_ptr<TForm1> TForm1::create(HINSTANCE instance) {
    if (!registerWindowClass(instance, &TForm1::windowProcedure)) return nullptr;
    std::unique_ptr<TForm1> form(new TForm1());
    const std::wstring title = titleWithVersion(kCaption, fileVersionOf(runningProgramPath()));
    const RECT frame = centredFrame(screenDpi());
    form->m_window = CreateWindowExW(
        kFrameExStyle, kWindowClass, title.c_str(), kFrameStyle, frame.left, frame.top,
        frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, form.get());
    if (!form->m_window) return nullptr;
    return form;
}

TForm1::~TForm1() {
    if (m_window) DestroyWindow(m_window);
}

LRESULT CALLBACK TForm1::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case WM_DESTROY:
            if (form) form->m_window = nullptr;
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace winui
