#pragma once

#include <string>

namespace platform {

// The absolute path of the running executable, links resolved; empty when it cannot be told.
std::string runningProgramPath();

}  // namespace platform
