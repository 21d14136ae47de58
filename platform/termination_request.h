#pragma once

namespace platform {

// Turns the first SIGTERM (a logout, `kill`, a shutdown) into a request the program can answer
// by closing its windows the usual way: from then on the returned descriptor is readable. A
// second SIGTERM ends the process at once, as it always did. -1 when it cannot be set up (the
// signal then ends the process as before).
int watchTerminationRequest();

}  // namespace platform
