#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace gui {

// A panel painted with a "mount" gradient: the start colour at the edges rising in nested
// rectangles to the end colour along the middle, the look of the input panel's background. The
// rings are core::MountGradient's, which the window for Windows paints too.
class MountGradient : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor startColor READ startColor WRITE setStartColor)
    Q_PROPERTY(QColor endColor READ endColor WRITE setEndColor)

public:
    explicit MountGradient(QWidget* parent = nullptr);

    QColor startColor() const { return m_startColor; }
    void setStartColor(const QColor& color);
    QColor endColor() const { return m_endColor; }
    void setEndColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Draws the gradient once into m_cache for the current size and pixel ratio.
    void renderCache();

    QColor m_startColor{Qt::yellow};
    QColor m_endColor{0xC0, 0xC0, 0xC0};
    QPixmap m_cache;
};

}  // namespace gui
