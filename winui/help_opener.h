#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

namespace winui {

// Opens a help file (UTF-8 path): nothing when it is shown, otherwise why not. Tests put their
// own in place of the viewer.
using HelpOpener = std::function<std::optional<std::string>(HWND owner, const std::string& path)>;

// The system's viewers: a .chm in the HTML Help viewer (HtmlHelpW of hhctrl.ocx, loaded when
// help is first asked for, so that a system without it still starts the program), any other file
// in the program the system opens it with (the default browser for the manual's .html).
HelpOpener systemHelpOpener();

}  // namespace winui
