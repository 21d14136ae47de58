/*
 * Forwards the interrupt calls to the platform's stop-signal handling.
 */
#include "cli/interrupts.h"

#include "platform/process_signals.h"

namespace cli {

void catchInterrupts() { platform::catchStopSignals(); }

bool interrupted() { return platform::stopSignalArrived(); }

}  // namespace cli
