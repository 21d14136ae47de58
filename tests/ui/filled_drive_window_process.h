#pragma once

#include <string>
#include <vector>

namespace ui_test {

// The first argument that makes the test program the real window, with its own message boxes,
// its drive probe and its stop-signal watch, for the tests of a list that lives on the drive a
// fill fills.
inline constexpr char kFilledDriveWindowArgument[] = "--filled-drive-window";

// How one such window is run.
struct FilledDriveWindowRun {
    std::string programPath;    // the list file lies beside it
    std::string rowBeforeFill;  // added through "Add File Top List" first; empty for none
    std::string fillTarget;     // made with the drive's free byte count by Create File; "" none
    std::string rowAfterFill;   // added after the fill; empty for none
    // Where it says "<name>.ready" once it has done the above, "<name>.box" once a box it then
    // opens (Create File over the filled file, Over Write File off) is up, and waits for a
    // stop signal.
    std::string signalFolder;
    std::string name;
};

// The arguments that start the test program as that window.
std::vector<std::string> filledDriveWindowArguments(const std::string& testProgram,
                                                    const FilledDriveWindowRun& run);

// Runs the window over the arguments after kFilledDriveWindowArgument; answers the exit status
// the program would end with.
int runFilledDriveWindowProcess(const std::vector<std::string>& arguments);

}  // namespace ui_test
