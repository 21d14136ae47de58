#include "cli/interrupts.h"

#include <csignal>

namespace cli {
namespace {

volatile std::sig_atomic_t g_interrupted = 0;

// The first signal asks the run to stop at its next block; a second one, for a write that does
// not come back (a hung network drive), ends the program at once as the signal would.
extern "C" void noteInterrupt(int signal) {
    if (g_interrupted) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    g_interrupted = 1;
}

}  // namespace

void catchInterrupts() {
    std::signal(SIGINT, noteInterrupt);
    std::signal(SIGTERM, noteInterrupt);
}

bool interrupted() { return g_interrupted != 0; }

}  // namespace cli
