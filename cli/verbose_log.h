#pragma once

#include <string>

namespace cli {

// --verbose: what the program chose without being told (which list, which drive, how many bytes)
// and where it fell back, one "fillforge-cli: " line each on stderr. Off unless switched on.
void setVerbose(bool on);
void logVerbose(const std::string& text);

}  // namespace cli
