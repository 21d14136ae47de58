/*
 * Decides, from the arguments and three environment values, whether the window program answers on
 * the terminal instead of opening its window, and words the texts it prints. answerOnTerminal
 * scans every argument first, so help and version are answered even where no display is named;
 * only after the scan are the display settings checked. displayNotOpenedText gives the same advice
 * on naming a display, for when Qt later fails to open the one it was given.
 */
#include "app/command_line.h"

#ifndef FILLFORGE_VERSION
#define FILLFORGE_VERSION ""
#endif

namespace {

constexpr const char* kHowToGiveADisplay =
    "The window needs a graphical desktop. Start fillforge from a desktop session, or name a "
    "display: DISPLAY=:0 fillforge (X11) or WAYLAND_DISPLAY=wayland-0 fillforge (Wayland).\n"
    "fillforge-cli makes the same files from a terminal: fillforge-cli --help.\n";

constexpr const char* kHelpText =
    "Usage: fillforge [--help] [--version] [Qt options]\n"
    "Opens the Fillforge window, which makes files of an exact size filled with one repeated\n"
    "character, with DOS attributes: one file, every checked row of its list, or a file that\n"
    "fills a drive's free space exactly.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Print this help and exit\n"
    "  --version      Print the version and exit\n"
    "Qt's own options are taken too, e.g. -platform xcb or -platform wayland.\n"
    "\n"
    "The window needs a display (DISPLAY or WAYLAND_DISPLAY); without one it says so and exits\n"
    "with status 1. fillforge-cli makes the same files from a terminal.\n";

}  // namespace

std::optional<TerminalAnswer> answerOnTerminal(const std::vector<std::string>& arguments,
                                               const std::string& display,
                                               const std::string& waylandDisplay,
                                               const std::string& qtPlatform) {
    bool platformOption = false;
    for (const std::string& argument : arguments) {
        // The first of "-h", "--help" or "--version" in argument order decides: "--version --help"
        // prints the version.
        if (argument == "--help" || argument == "-h") return TerminalAnswer{0, kHelpText, {}};
        if (argument == "--version")
            return TerminalAnswer{0, std::string("fillforge ") + FILLFORGE_VERSION + "\n", {}};
        // rfind at position 0 is a prefix test, so "-platform=xcb" counts as well as "-platform
        // xcb"; the value given is not checked.
        if (argument == "-platform" || argument.rfind("-platform=", 0) == 0) platformOption = true;
    }
    // Any one of the four lets Qt try; whether that display really opens is found out only later.
    if (!display.empty() || !waylandDisplay.empty() || !qtPlatform.empty() || platformOption)
        return std::nullopt;
    // Status 1, with nothing on stdout and the message on stderr.
    return TerminalAnswer{
        1, {}, std::string("fillforge: no display found.\n") + kHowToGiveADisplay};
}

std::string displayNotOpenedText(const std::string& reason) {
    return "fillforge: the display cannot be opened: " + reason + "\n" + kHowToGiveADisplay;
}
