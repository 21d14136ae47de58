// bench_window_fill.exe PATH BYTES: one file made through the real window for Windows, as a user
// makes it: TForm1 made, shown and drawn, File Name and the size typed, "B" and "Create File"
// clicked through the controls' messages. For bench/windows_window_vs_cli.cpp, which times it under
// Wine against fillforge-cli.exe. The window's list lives in PATH's folder, not beside this
// program. Prints the click's own seconds; exits 1 when the window showed a box or the file is not
// whole.

// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>

#include "core/common/user_messages.h"
#include "platform/win32/wide_text.h"
#include "winui/main_form.h"

namespace {

// No box may come up during the benchmark: each would wait for a user. It is told on stderr.
class BoxesToStderr : public core::UserMessages {
public:
    explicit BoxesToStderr(int& count) : m_count(count) {}
    core::MessageAnswer show(core::MessageType, core::MessageButtons,
                             const std::string& text) override {
        ++m_count;
        std::fprintf(stderr, "bench_window_fill: the window said: %s\n", text.c_str());
        return core::MessageAnswer::No;
    }

private:
    int& m_count;
};

double seconds() {
    LARGE_INTEGER now{}, frequency{};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void setText(HWND control, const std::wstring& text) {
    SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_window_fill.exe PATH BYTES\n");
        return 2;
    }
    const std::wstring path = argv[1];
    const std::wstring bytes = argv[2];
    const std::wstring folder = path.substr(0, path.find_last_of(L"\\/") + 1);
    const INITCOMMONCONTROLSEX controls{
        sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES |
                                          ICC_BAR_CLASSES | ICC_PROGRESS_CLASS | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);
    int boxes = 0;
    std::unique_ptr<winui::TForm1> form =
        winui::TForm1::create(GetModuleHandleW(nullptr),
                              winui::FormStart{platform::win32::utf8Of(folder + L"fillforge.exe"),
                                               platform::win32::utf8Of(folder + L"config"),
                                               std::make_unique<BoxesToStderr>(boxes)});
    if (!form) {
        std::fprintf(stderr, "bench_window_fill: the window could not be made\n");
        return 1;
    }
    ShowWindow(form->handle(), SW_SHOWNOACTIVATE);
    setText(form->control("FlatEdit2"), path);
    setText(form->control("FlatSpinEditInteger1"), bytes);
    SendMessageW(form->control("FlatRadioButton4"), BM_CLICK, 0, 0);  // "B"
    // The window is drawn before the click, as a user sees it before clicking: its first paint
    // belongs to its start, not to the run's first look into the queue.
    RedrawWindow(form->handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }

    const double start = seconds();
    SendMessageW(form->control("JvXPButton5"), BM_CLICK, 0, 0);  // "Create File", to its end
    const double took = seconds() - start;

    WIN32_FILE_ATTRIBUTE_DATA made{};
    const bool found = GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &made) != FALSE;
    const unsigned long long size =
        found ? (static_cast<unsigned long long>(made.nFileSizeHigh) << 32) | made.nFileSizeLow : 0;
    form.reset();
    std::printf("window Create File %.3f s\n", took);
    if (boxes > 0 || !found || size != std::wcstoull(bytes.c_str(), nullptr, 10)) {
        std::fprintf(stderr, "bench_window_fill: the file holds %llu bytes\n", size);
        return 1;
    }
    return 0;
}
