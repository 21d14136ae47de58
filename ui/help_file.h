#pragma once

#include <QUrl>
#include <string>

namespace gui {

inline constexpr const char* kHelpFileName = "fillforge.chm";
inline constexpr const char* kManualFileName = "manual.html";

// The help to open for a program living in programFolder (an absolute path as the system names
// it, byte for byte): "fillforge.chm" there when it exists, otherwise the manual there. Only that
// folder is looked at, never the current folder, so a help file planted where the user happens
// to work is never opened; with no folder (the program's own is unknown) the URL is empty.
QUrl helpUrlIn(const std::string& programFolder);

}  // namespace gui
