#pragma once

#include <QUrl>
#include <string>

namespace gui {

// The URL the desktop's viewer opens for the help file at helpPath (core::helpFileIn; a path as
// the system names it, byte for byte); empty for an empty path.
QUrl helpUrlOf(const std::string& helpPath);

}  // namespace gui
