#pragma once

#include <windows.h>

namespace winui {

// Handles one message of the thread's queue for the main window: F1 anywhere in it is Help
// (WM_HELP to the window), Enter in File Name is Create File, Tab, the arrows, Enter and the Alt
// mnemonics go through IsDialogMessageW, the rest is translated and dispatched.
void handleMessage(HWND window, MSG& message);

// Passes the waiting messages on as handleMessage does, from inside a run. A WM_QUIT is put back
// for the loop that owns it; false then.
bool dispatchWaitingMessages(HWND window);

// The program's message loop until WM_QUIT: its exit code.
int runMessageLoop(HWND window);

}  // namespace winui
