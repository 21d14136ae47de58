#pragma once

#include <cstddef>
#include <optional>

namespace platform {

enum class StandardStream { Output, Error };

// True when the stream goes to a terminal (not a file, pipe or /dev/null).
bool isTerminal(StandardStream stream);

// The width in columns of the terminal the stream goes to, asked anew at every call so that a
// resized window is followed; nothing when it is no terminal or tells no width.
std::optional<std::size_t> terminalColumns(StandardStream stream);

}  // namespace platform
