#pragma once

#include <string>

namespace platform {

// The folder where this user's settings of program live: $XDG_CONFIG_HOME/program, or
// ~/.config/program; empty when the environment names neither. A folder named there that
// belongs to another user (HOME kept by su without "-" or sudo -E) is passed over: then the home
// the user database gives this user is used. The window and the command line both ask here, so
// that they find the same list.
std::string userConfigFolder(const std::string& program);

}  // namespace platform
