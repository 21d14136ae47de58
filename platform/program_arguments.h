#pragma once

#include <string>
#include <vector>

namespace platform {

// The program's arguments as UTF-8, its name first: argv as the system gave it on Linux; on
// Windows the UTF-16 command line (CommandLineToArgvW), since main's ANSI argv has already lost
// every character the code page has no form for ("Ωmega.txt" arrives as "Omega.txt").
std::vector<std::string> programArguments(int argc, char** argv);

// True for the help switch a console user of this system types where --help is meant: "/?" on
// Windows. None on Linux, where "/?" is a path.
bool isSystemHelpSwitch(const std::string& argument);

}  // namespace platform
