#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

enum class StandardStream { Output, Error };

// True when the stream goes to a terminal (not a file, pipe or /dev/null).
bool isTerminal(StandardStream stream);

// The width in columns of the terminal the stream goes to, asked anew at every call so that a
// resized window is followed; nothing when it is no terminal or tells no width.
std::optional<std::size_t> terminalColumns(StandardStream stream);

// True when the terminal the stream goes to obeys control sequences such as "erase to the end
// of the line": every Linux terminal; on Windows a console that takes virtual-terminal
// processing, which this call switches on. False for a console that cannot.
bool takesControlSequences(StandardStream stream);

// Writes UTF-8 text to the stream (through its C stdio stream, stdout or stderr): as it is, or,
// to a Windows console, as UTF-16 (WriteConsoleW), which a console shows whatever its code page.
// False when the stream did not take all of it.
bool writeText(StandardStream stream, const std::string& text);

// Hands what stdout's stdio stream holds to the system. The system's text for why stdout failed,
// or nothing: the flush, an error the stream met before, or (lastWriteFailed) the writeText just
// before, whose reason the system still holds.
std::optional<std::string> flushStandardOutput(bool lastWriteFailed);

// Closes stdout's stdio stream; the system's text for why that failed, or nothing.
std::optional<std::string> closeStandardOutputStream();

// Makes the console show the program's UTF-8 output as UTF-8 (Windows; a Linux terminal already
// takes the locale's text).
void useUtf8Console();

}  // namespace platform
