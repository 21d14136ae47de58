/*
 * Routes the thread's queued messages for the main window. runMessageLoop blocks on GetMessageW,
 * while dispatchWaitingMessages drains the queue with PeekMessageW during a run. Both hand every
 * message to handleMessage, which looks for F1 and Enter in File Name before dialog navigation and
 * ordinary dispatch.
 */
#include "winui/message_loop.h"

#include "winui/form1_controls.h"

namespace winui {

void handleMessage(HWND window, MSG& message) {
    // Messages for other windows, such as a modal dialog's, skip this keyboard handling; IsWindow
    // keeps a destroyed main window out.
    const bool ours =
        window && IsWindow(window) && (message.hwnd == window || IsChild(window, message.hwnd));
    if (ours && message.message == WM_KEYDOWN && message.wParam == VK_F1) {
        HELPINFO help{sizeof(help), HELPINFO_WINDOW, 0, message.hwnd, 0, message.pt};
        SendMessageW(window, WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
        return;
    }
    if (ours && message.message == WM_KEYDOWN && message.wParam == VK_RETURN &&
        GetDlgCtrlID(message.hwnd) == kIdFlatEdit2) {
        // Enter in File Name is "Create File", which does nothing while it is off during a run.
        HWND createFile = GetDlgItem(window, kIdJvXPButton5);
        if (createFile && IsWindowEnabled(createFile)) SendMessageW(createFile, BM_CLICK, 0, 0);
        return;
    }
    if (ours && IsDialogMessageW(window, &message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

bool dispatchWaitingMessages(HWND window) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        handleMessage(window, message);
    }
    return true;
}

int runMessageLoop(HWND window) {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) handleMessage(window, message);
    // After WM_QUIT, wParam holds the code that was given to PostQuitMessage.
    return static_cast<int>(message.wParam);
}

}  // namespace winui
