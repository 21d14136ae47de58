// Ctrl-C, Ctrl-Break and the console's close ask the program to stop, through the console's
// control handler (SetConsoleCtrlHandler).
#include <windows.h>

#include "platform/process_signals.h"

namespace platform {
namespace {

volatile LONG g_stopEvent = 0;

BOOL WINAPI noteStopEvent(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT)
        return FALSE;
    // A second one ends the program at once: the system's own handler does that.
    if (InterlockedExchange(&g_stopEvent, 1) != 0) return FALSE;
    // A closed console ends the process as soon as this handler returns: wait here, so that
    // the run stops and the program ends by itself (the system allows a few seconds for it).
    if (event == CTRL_CLOSE_EVENT) Sleep(INFINITE);
    return TRUE;
}

}  // namespace

// Windows has no file-size signal: a write past a limit fails with its error.
void reportFileSizeLimitAsError() {}

// Windows has no broken-pipe signal: a write to a closed pipe fails with its error.
void reportBrokenPipeAsError() {}

void catchStopSignals() { SetConsoleCtrlHandler(noteStopEvent, TRUE); }

bool stopSignalArrived() { return g_stopEvent != 0; }

void forgetStopSignal() { InterlockedExchange(&g_stopEvent, 0); }

}  // namespace platform
