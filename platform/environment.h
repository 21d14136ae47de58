#pragma once

#include <string>

namespace platform {

// The value of the environment variable name; empty when it is not set.
std::string environmentValue(const char* name);

}  // namespace platform
