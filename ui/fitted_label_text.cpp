#include "ui/fitted_label_text.h"

#include <QFontMetrics>
#include <QLabel>

namespace gui {
namespace {

constexpr int kSmallestPixelSize = 7;

}  // namespace

FittedLabelText::FittedLabelText(QLabel& label) : m_label(label) {}

void FittedLabelText::setText(const QString& text) {
    if (!m_haveBase) {
        m_label.ensurePolished();
        m_baseFont = m_label.font();
        m_haveBase = true;
    }
    const int base = m_baseFont.pixelSize() > 0 ? m_baseFont.pixelSize() : 14;
    QFont font = m_baseFont;
    int size = base;
    for (; size > kSmallestPixelSize; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= m_label.contentsRect().width()) break;
    }
    if (size != (m_shownPixelSize == 0 ? base : m_shownPixelSize)) {
        // The window's style sheet sets the label's font, so a smaller one has to be a style
        // too; it changes only when the number of digits does.
        m_label.setStyleSheet(size == base ? QString()
                                           : QStringLiteral("font-size: %1px;").arg(size));
    }
    m_shownPixelSize = size;
    m_label.setText(text);
}

}  // namespace gui
