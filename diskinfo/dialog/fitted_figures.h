#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace diskinfo {

// The memo's lines as they fit its view.
struct FittedFigures {
    QStringList lines;
    bool driveShortened = false;  // the drive's path lost its middle to "…"
};

// Fits the memo's lines (the first "Drive         " followed by the drive's path) into a view of
// width x height pixels in font, wrapped at word boundaries as the memo wraps them, the drive's
// path at any of its characters (it gets break chances, see window_common/breakable_text.h), so
// that it runs to the edge of every line it takes. When all of them do not fit, the middle of the
// drive's path gives way to "…" until they do (or until the first line takes one line of the view),
// so that the figures below it, Free Byte Space above all, are read without scrolling.
FittedFigures fitFigures(const QStringList& lines, const QString& drivePrefix, const QFont& font,
                         int width, int height);

}  // namespace diskinfo
