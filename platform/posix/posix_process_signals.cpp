/*
 * Stop signals only set a flag the program polls; a second one before the flag is cleared ends the
 * process through the signal's default action.
 */
#include <csignal>
#include <initializer_list>

#include "platform/process_signals.h"

namespace platform {
namespace {

// Zero means no stop is pending; otherwise it holds the first signal caught.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void noteStopSignal(int signal) {
    if (g_stopSignal) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    g_stopSignal = signal;
}

}  // namespace

void reportFileSizeLimitAsError() { std::signal(SIGXFSZ, SIG_IGN); }

void reportBrokenPipeAsError() { std::signal(SIGPIPE, SIG_IGN); }

void catchStopSignals() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, noteStopSignal);
}

bool stopSignalArrived() { return g_stopSignal != 0; }

void forgetStopSignal() { g_stopSignal = 0; }

}  // namespace platform
