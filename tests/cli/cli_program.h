#pragma once

#include <string>
#include <vector>

namespace cli_tests {

// The fillforge-cli the build made: at its top, two folders above the test program.
std::string cliProgram();

// A list file in the window's form, one row each of path, amount, unit letter, attribute
// letters and check ("1" or "0").
std::string listText(const std::vector<std::vector<std::string>>& rows);

}  // namespace cli_tests
