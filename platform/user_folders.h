#pragma once

#include <string>
#include <vector>

namespace platform {

// The folder where this user's settings of program live: $XDG_CONFIG_HOME/program, or
// ~/.config/program; empty when the environment names neither. A folder named there that
// belongs to another user (HOME kept by su without "-" or sudo -E) is passed over: then the home
// the user database gives this user is used. The window and the command line both ask here, so
// that they find the same list.
std::string userConfigFolder(const std::string& program);

// The folders where the system keeps installed programs, beyond the paths any system's are known
// by (core::inSystemProgramTree): on Windows the Program Files folders as the system names them
// (they move with the system drive and the language); none on Linux.
std::vector<std::string> systemProgramFolders();

}  // namespace platform
