#pragma once

#include <QString>

namespace ui {

inline constexpr const char* kHelpFileName = "fillforge.chm";
inline constexpr const char* kManualFileName = "manual.html";

// The help to open for a program living in programFolder: "fillforge.chm" there when it exists,
// otherwise the manual there. Only that folder is looked at, never the current folder, so a help
// file planted where the user happens to work is never opened.
QString helpFileIn(const QString& programFolder);

}  // namespace ui
