#pragma once

#include <string>

namespace core {

inline constexpr const char* kHelpFileName = "fillforge.chm";
inline constexpr const char* kManualFileName = "manual.html";

// True when help may be taken from programFolder: the place a package installs the program
// (a system program tree), or a folder this user owns and nobody else may write. A program run
// from another user's folder, or from a shared one such as /tmp, finds there only what others
// put there.
bool helpFolderTrusted(const std::string& programFolder);

// The help to open for a program living in programFolder (an absolute path as the system names
// it, byte for byte): "fillforge.chm" there when it exists, otherwise the manual there. Only that
// folder is looked at, never the current folder, so a help file planted where the user happens
// to work is never opened; with no folder (the program's own is unknown), or one that is not
// helpFolderTrusted, the path is empty.
std::string helpFileIn(const std::string& programFolder);

// When the desktop could not open help at helpPath: the manual beside it (an HTML file the
// program's own window can show) when it can be read, or an empty path when there is none.
std::string manualBeside(const std::string& helpPath);

// The warning when the program's folder is not helpFolderTrusted.
std::string helpFolderNotTrustedText(const std::string& programFolder);

// The warning when help cannot be shown at all: which file (empty: the program's own folder is
// unknown), and why.
std::string helpNotShownText(const std::string& helpPath, const std::string& reason);

// The line over the manual in the program's own window: why no browser shows it.
std::string manualShownHereText(const std::string& reason);

}  // namespace core
