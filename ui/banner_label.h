#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace gui {

// A decorative label: its text centred, drawn raised (a light edge above-left and a dark shadow
// below-right of the text colour) on a transparent background. Lines are split at '\n'.
class BannerLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)

public:
    explicit BannerLabel(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QColor m_textColor{Qt::red};
};

}  // namespace gui
