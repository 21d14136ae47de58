#pragma once

#include <QValidator>

class QLineEdit;

namespace gui {

// Keeps control characters (core::isControlCharacter) out of a file-name field: whatever is
// typed, pasted, dropped or set arrives without them, so a line copied from a terminal comes in
// without its line break. The text that is left is always acceptable.
class NameInputFilter : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override;

    // Puts a filter on edit, owned by it.
    static void install(QLineEdit& edit);
    // True when text holds a character the filter drops.
    static bool holdsControlCharacter(const QString& text);
};

}  // namespace gui
