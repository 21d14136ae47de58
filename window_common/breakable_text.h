#pragma once

#include <QString>

namespace window_common {

// Text laid out in a box wraps at word boundaries, and a path is one long word that does not
// fit, or breaks after a "/" and leaves a gap at the end of the line. These helpers put an
// invisible break chance (U+200B ZERO WIDTH SPACE) between the characters of such a word, so
// that it fills each line to the box's edge; what is copied out of the box drops them again.

// text with a break chance between any two of its characters.
QString breakableAnywhere(const QString& text);

// text with break chances inside every run of more than longest characters without a blank.
QString breakableLongRuns(const QString& text, int longest = 24);

// text without the break chances: what the user copies.
QString withoutBreakChances(QString text);

}  // namespace window_common
