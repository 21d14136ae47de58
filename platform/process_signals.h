#pragma once

namespace platform {

// Makes a write past the file-size limit (ulimit -f) fail with "File too large" instead of
// ending the process with SIGXFSZ, so that it is reported like any write error and nothing of
// the session is lost. For a program's start, before any file is written.
void reportFileSizeLimitAsError();

}  // namespace platform
