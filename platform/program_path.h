#pragma once

#include <string>

#include "platform/os_error.h"

namespace platform {

// The full path of the running executable as the operating system names it, byte for byte (a
// folder name that is not valid UTF-8 stays as it is). An error when the system does not say.
Result<std::string> runningProgramPath();

}  // namespace platform
