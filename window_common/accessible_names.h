#pragma once

#include <QString>

class QWidget;

namespace window_common {

// A caption as it is shown: the mnemonic marker of "File &Name" left out, "&&" shown as "&".
QString withoutMnemonic(const QString& caption);

// Gives every control of window that has no accessible name one from what the user sees: a
// button, check box or radio button its caption, a glyph button its hint, a group box its
// title, a field the caption of the label that is its buddy (a spin box's own edit too). A
// control with a hint gets it as its description. Names set in the form are kept.
void nameControlsForScreenReaders(QWidget& window);

}  // namespace window_common
