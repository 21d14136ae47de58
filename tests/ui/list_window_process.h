#pragma once

#include <string>
#include <vector>

namespace ui_test {

// The first argument that makes the test program a window of its own instead of the tests.
inline constexpr char kListWindowArgument[] = "--list-window";

// How one such window is run.
struct ListWindowRun {
    std::string programPath;   // the list file lies beside it
    std::string configFolder;  // the user's configuration folder
    std::string rowToAdd;      // a file name added through "Add File Top List"; empty for none
    std::string signalFolder;  // where it says "<name>.ready" and waits for "<name>.close"
    std::string name;
};

// The arguments that start the test program as that window.
std::vector<std::string> listWindowArguments(const std::string& testProgram,
                                             const ListWindowRun& run);

// Runs the real main window over the arguments after kListWindowArgument: it reads the list at
// start, adds the row, says it is ready and closes when told; every message it shows is written
// to standard output, each ending with kMessageEnd. Answers the exit status.
int runListWindowProcess(const std::vector<std::string>& arguments);

inline constexpr char kMessageEnd = '\x1e';

}  // namespace ui_test
