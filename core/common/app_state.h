#pragma once

#include <cstdint>
#include <string>

namespace core {

// The state the window's handlers share while the program runs.
struct AppState {
    std::int64_t RequestedAmount = 1;  // kept equal to the size field
    bool StopRequested = false;        // set by STOP, polled by the writer after every block
    int HighlightIndex = -1;           // the list row drawn light green, -1 for none
    std::string CurrentFileName;       // the file being created
    std::string IniPath;               // the list file
};

}  // namespace core
