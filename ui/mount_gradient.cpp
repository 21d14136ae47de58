/*
 * Paints a core::MountGradient into a cached pixmap and draws that pixmap on each paint. A colour
 * change or a resize drops the cache, and paintEvent rebuilds it when it is empty or when its size
 * or device pixel ratio no longer match, so the per-pixel work runs only after such a change.
 */
#include "ui/mount_gradient.h"

#include <QImage>
#include <QPainter>
#include <cstdint>

#include "core/forms/mount_gradient.h"

namespace gui {

namespace {

core::Rgb rgbOf(const QColor& colour) {
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

}  // namespace

MountGradient::MountGradient(QWidget* parent) : QWidget(parent) {
    // Each pixel comes from the cache, so Qt does not have to clear the background first.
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

void MountGradient::renderCache() {
    // Pixel by pixel at the screen's resolution, so that the rings never show as steps.
    const qreal ratio = devicePixelRatioF();
    // At a ratio of 1.5, a 200 by 100 widget gives a 300 by 150 image.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    const core::MountGradient gradient(pixels.width(), pixels.height(), rgbOf(m_startColor),
                                       rgbOf(m_endColor));
    QImage image(pixels, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const core::Rgb colour = gradient.colorAt(x, y);
            line[x] = qRgb(colour.red, colour.green, colour.blue);
        }
    }
    m_cache = QPixmap::fromImage(image);
    // Tagging the ratio makes drawPixmap scale the pixmap back to the widget's logical size.
    m_cache.setDevicePixelRatio(ratio);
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
