#include "ui/int64_spin_box.h"

#include <QLineEdit>
#include <limits>

namespace gui {

Int64SpinBox::Int64SpinBox(QWidget* parent) : QAbstractSpinBox(parent) {
    lineEdit()->setText(QStringLiteral("0"));
    connect(lineEdit(), &QLineEdit::textEdited, this, &Int64SpinBox::textEdited);
}

std::optional<qint64> Int64SpinBox::valueOfText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("-")) {
        return 0;
    }
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return value;
}

void Int64SpinBox::setValue(qint64 value) {
    const QString text = QString::number(value);
    const bool changed = value != m_value || lineEdit()->text() != text;
    m_value = value;
    if (lineEdit()->text() != text) {
        lineEdit()->setText(text);
    }
    if (changed) {
        emit valueChanged(m_value);
    }
}

QValidator::State Int64SpinBox::validate(QString& input, int& /*pos*/) const {
    for (const QChar c : input) {
        if (!c.isDigit() && c != QLatin1Char('-') && c != QLatin1Char(' ')) {
            return QValidator::Invalid;
        }
    }
    return valueOfText(input) ? QValidator::Acceptable : QValidator::Invalid;
}

void Int64SpinBox::fixup(QString& input) const { input = QString::number(m_value); }

void Int64SpinBox::stepBy(int steps) {
    // Saturates at the ends of the 64-bit range instead of wrapping around.
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    qint64 next = m_value;
    if (steps > 0) {
        next = m_value > kMax - steps ? kMax : m_value + steps;
    } else if (steps < 0) {
        next = m_value < kMin - steps ? kMin : m_value + steps;
    }
    setValue(next);
    selectAll();
}

QSize Int64SpinBox::sizeHint() const {
    return QAbstractSpinBox::sizeHint().expandedTo(QSize(158, 26));
}

QAbstractSpinBox::StepEnabled Int64SpinBox::stepEnabled() const {
    StepEnabled enabled;
    if (m_value < std::numeric_limits<qint64>::max()) {
        enabled |= StepUpEnabled;
    }
    if (m_value > std::numeric_limits<qint64>::min()) {
        enabled |= StepDownEnabled;
    }
    return enabled;
}

void Int64SpinBox::textEdited(const QString& text) {
    const std::optional<qint64> parsed = valueOfText(text);
    if (!parsed) {
        return;
    }
    m_value = *parsed;
    emit valueChanged(m_value);
}

}  // namespace gui
