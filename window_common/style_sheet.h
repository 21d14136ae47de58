#pragma once

#include <QString>

namespace window_common {

// The style sheet in the resource at path; empty (the plain Qt look, with a line in the window
// log) when it cannot be read.
QString loadStyleSheet(const QString& path);

}  // namespace window_common
