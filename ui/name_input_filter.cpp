/*
 * A QValidator that strips control characters instead of rejecting the input, and keeps the cursor
 * at the same place among the characters that remain.
 */
#include "ui/name_input_filter.h"

#include <QLineEdit>
#include <algorithm>

#include "core/common/name_characters.h"

namespace gui {

QValidator::State NameInputFilter::validate(QString& input, int& position) const {
    QString kept;
    kept.reserve(input.size());
    int keptPosition = position;
    for (qsizetype at = 0; at < input.size(); ++at) {
        if (core::isControlCharacter(input[at].unicode())) {
            // Each dropped character before the cursor moves it back one: with the cursor at 5
            // after one such character, it ends at 4.
            if (at < position) --keptPosition;
            continue;
        }
        kept += input[at];
    }
    if (kept.size() != input.size()) {
        input = kept;
        position = keptPosition;
    }
    return Acceptable;
}

bool NameInputFilter::holdsControlCharacter(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return core::isControlCharacter(c.unicode()); });
}

void NameInputFilter::install(QLineEdit& edit) { edit.setValidator(new NameInputFilter(&edit)); }

}  // namespace gui
