#pragma once

#include <string>
#include <vector>

namespace test_support {

// Runs a tool with its arguments (no shell, so paths need no quoting). Empty on success,
// otherwise one line saying why it failed, taken from the tool's error output where it has one.
// When output is given it receives what the tool wrote to its standard output.
std::string runTool(const std::vector<std::string>& argv, std::string* output = nullptr);

}  // namespace test_support
