/*
 * Paints the text three times over its own rect, centred and unclipped, each copy over the last: a
 * light copy up-left, a dark one down-right, then the text colour. Each setter asks for a repaint.
 */
#include "ui/banner_label.h"

#include <QPainter>

namespace gui {

BannerLabel::BannerLabel(QWidget* parent) : QWidget(parent) {
    // paintEvent fills nothing, so the parent shows through.
    setAttribute(Qt::WA_TranslucentBackground);
}

void BannerLabel::setText(const QString& text) {
    m_text = text;
    update();
}

void BannerLabel::setTextColor(const QColor& color) {
    m_textColor = color;
    update();
}

void BannerLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    const int flags = Qt::AlignCenter | Qt::TextDontClip;
    const QRect area = rect();
    painter.setPen(QColor(255, 255, 255, 200));
    painter.drawText(area.translated(-1, -1), flags, m_text);
    painter.setPen(QColor(64, 0, 0, 170));
    painter.drawText(area.translated(2, 2), flags, m_text);
    painter.setPen(m_textColor);
    painter.drawText(area, flags, m_text);
}

}  // namespace gui
