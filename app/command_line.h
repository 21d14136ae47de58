#pragma once

#include <optional>
#include <string>
#include <vector>

// What the window program answers on the terminal, before any window is made.
struct TerminalAnswer {
    int exitStatus = 0;
    std::string output;  // for stdout
    std::string errors;  // for stderr
};

// The answer for these arguments (argv without the program name) and this environment, when the
// program is not to open its window: "--help" and "--version" are answered at once, wherever a
// display is; with no display named (neither DISPLAY nor WAYLAND_DISPLAY, and no Qt platform
// chosen with QT_QPA_PLATFORM or -platform) the program says so and how to give one. Nothing
// when the window is to open; Qt takes its own options then.
std::optional<TerminalAnswer> answerOnTerminal(const std::vector<std::string>& arguments,
                                               const std::string& display,
                                               const std::string& waylandDisplay,
                                               const std::string& qtPlatform);

// What the program says when the display it was given cannot be opened after all: Qt's own
// reason, then how to give one.
std::string displayNotOpenedText(const std::string& reason);
