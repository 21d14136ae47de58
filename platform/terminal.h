#pragma once

namespace platform {

enum class StandardStream { Output, Error };

// True when the stream goes to a terminal (not a file, pipe or /dev/null).
bool isTerminal(StandardStream stream);

}  // namespace platform
