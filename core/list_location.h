#pragma once

#include <string>

namespace core {

// The list file beside a program: its folder, its name with ".ini" ("/opt/ff/fillforge" gives
// "/opt/ff/fillforge.ini").
std::string listPathBeside(const std::string& programPath);

// Where the list lives: beside the program whenever that file exists or its folder can take it;
// otherwise (a program installed system-wide) in the user's configuration folder under the same
// name.
std::string chooseListPath(const std::string& programPath, const std::string& configFolder);

// The warning for a list that could not be saved.
std::string listNotSavedText(const std::string& reason);

}  // namespace core
