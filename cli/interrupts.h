#pragma once

namespace cli {

// The exit status of a run ended by SIGINT, SIGTERM or SIGHUP.
inline constexpr int kInterruptedStatus = 130;

// From now on SIGINT (Ctrl-C), SIGTERM and SIGHUP ask the run to stop, as the window's STOP
// does, instead of ending the program with a file half written. A second one ends the program
// at once.
void catchInterrupts();

// True once SIGINT, SIGTERM or SIGHUP arrived.
bool interrupted();

}  // namespace cli
