#include "ui/mount_gradient.h"

#include <QPainter>
#include <algorithm>

namespace gui {

MountGradient::MountGradient(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MountGradient::setStartColor(const QColor& color) {
    m_startColor = color;
    m_cache = QPixmap();
    update();
}

void MountGradient::setEndColor(const QColor& color) {
    m_endColor = color;
    m_cache = QPixmap();
    update();
}

QColor MountGradient::colorAt(const QColor& start, const QColor& end, int step, int steps) {
    if (steps <= 1) {
        return start;
    }
    const double t = std::clamp(static_cast<double>(step) / (steps - 1), 0.0, 1.0);
    auto mix = [t](int a, int b) { return static_cast<int>(a + (b - a) * t + 0.5); };
    return QColor(mix(start.red(), end.red()), mix(start.green(), end.green()),
                  mix(start.blue(), end.blue()));
}

void MountGradient::renderCache() {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    m_cache = QPixmap(pixels);
    m_cache.setDevicePixelRatio(ratio);
    QPainter painter(&m_cache);
    // One nested rectangle per device pixel of the shorter half, so the steps never show.
    const int steps = std::max(1, (std::min(pixels.width(), pixels.height()) + 1) / 2);
    const double dx = pixels.width() / 2.0 / steps;
    const double dy = pixels.height() / 2.0 / steps;
    painter.scale(1.0 / ratio, 1.0 / ratio);
    for (int i = 0; i < steps; ++i) {
        const QRectF ring(i * dx, i * dy, pixels.width() - 2 * i * dx,
                          pixels.height() - 2 * i * dy);
        painter.fillRect(ring, colorAt(m_startColor, m_endColor, i, steps));
    }
}

void MountGradient::paintEvent(QPaintEvent* /*event*/) {
    if (m_cache.isNull() || m_cache.deviceIndependentSize().toSize() != size() ||
        m_cache.devicePixelRatio() != devicePixelRatioF()) {
        renderCache();
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_cache);
}

void MountGradient::resizeEvent(QResizeEvent* event) {
    m_cache = QPixmap();
    QWidget::resizeEvent(event);
}

}  // namespace gui
