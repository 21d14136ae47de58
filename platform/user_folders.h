#pragma once

#include <string>

namespace platform {

// The folder where this user's settings of program live: $XDG_CONFIG_HOME/program, or
// ~/.config/program; empty when the environment names neither. The window and the command line
// both ask here, so that they find the same list.
std::string userConfigFolder(const std::string& program);

}  // namespace platform
