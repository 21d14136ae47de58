#pragma once

#include <QFont>
#include <QString>

class QLabel;

namespace gui {

// Shows a text in a label of fixed place and size, with the label's own font while it fits and
// a smaller one when it does not, so that a long number keeps every digit without growing the
// label over its neighbours.
class FittedLabelText {
public:
    explicit FittedLabelText(QLabel& label);

    void setText(const QString& text);

private:
    QLabel& m_label;
    QFont m_baseFont;  // the label's font as its style gives it, read at the first text
    bool m_haveBase = false;
    int m_shownPixelSize = 0;
};

}  // namespace gui
