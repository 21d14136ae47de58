#include "winui/message_loop.h"

namespace winui {

void handleMessage(HWND window, MSG& message) {
    const bool ours =
        window && IsWindow(window) && (message.hwnd == window || IsChild(window, message.hwnd));
    if (ours && message.message == WM_KEYDOWN && message.wParam == VK_F1) {
        HELPINFO help{sizeof(help), HELPINFO_WINDOW, 0, message.hwnd, 0, message.pt};
        SendMessageW(window, WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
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
    return static_cast<int>(message.wParam);
}

}  // namespace winui
