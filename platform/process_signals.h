#pragma once

namespace platform {

// Makes a write past the file-size limit (ulimit -f) fail with "File too large" instead of
// ending the process with SIGXFSZ, so that it is reported like any write error and nothing of
// the session is lost. For a program's start, before any file is written.
void reportFileSizeLimitAsError();

// Makes a write to a closed pipe (stdout into `head`, a closed terminal) fail with EPIPE instead
// of ending the process with SIGPIPE, so that it is reported and a run ends cleanly.
void reportBrokenPipeAsError();

// From now on SIGINT (Ctrl-C), SIGTERM (shutdown) and SIGHUP (logout, a closed terminal) ask the
// program to stop, as STOP does, and then to end, instead of ending it with a file half written;
// the program polls stopSignalArrived(). A second such signal, for a write that does not come
// back (a hung network drive), ends the program at once as the signal would.
void catchStopSignals();

// True once one of those signals arrived.
bool stopSignalArrived();

// Forgets a signal that was handled, so that the next one again only asks (for a program that
// goes on after one, and for tests).
void forgetStopSignal();

}  // namespace platform
