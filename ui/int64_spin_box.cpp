#include "ui/int64_spin_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolTip>
#include <algorithm>
#include <limits>

#include "core/common/size_field_text.h"

namespace gui {

Int64SpinBox::Int64SpinBox(QWidget* parent) : QAbstractSpinBox(parent) {
    lineEdit()->setText(QStringLiteral("0"));
    connect(lineEdit(), &QLineEdit::textEdited, this, &Int64SpinBox::textEdited);
    connect(lineEdit(), &QLineEdit::inputRejected, this, &Int64SpinBox::inputRejected);
    // A lone "-" waits for the digits of a number while the field is being typed in; left so,
    // it shows the 0 it reads as.
    connect(lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (lineEdit()->text() == QLatin1String("-")) lineEdit()->setText(QStringLiteral("0"));
    });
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
    const QString shown = lineEdit()->text();
    const QString text = value == 0 && shown == QLatin1String("-") ? shown : QString::number(value);
    const bool changed = value != m_value || lineEdit()->text() != text;
    m_value = value;
    if (shown != text) {
        lineEdit()->setText(text);
        // An emptied field shows its 0 selected, so that what is typed next replaces it.
        if (shown.trimmed().isEmpty()) lineEdit()->selectAll();
    }
    if (changed) {
        emit valueChanged(m_value);
    }
}

QValidator::State Int64SpinBox::validate(QString& input, int& pos) const {
    const core::SizeFieldEdit edit = core::sizeFieldEdit(input.toStdString(), pos);
    m_refusedOutOfRange = edit.verdict == core::SizeFieldEdit::Verdict::OutOfRange;
    if (edit.verdict != core::SizeFieldEdit::Verdict::Accepted) return QValidator::Invalid;
    input = QString::fromStdString(edit.text);
    pos = std::max(0, pos - edit.removedBeforeCursor);
    return QValidator::Acceptable;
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

void Int64SpinBox::inputRejected() {
    if (!m_refusedOutOfRange) return;
    // The field keeps the number it had; the user is told why the keystroke did nothing.
    QApplication::beep();
    QToolTip::showText(mapToGlobal(QPoint(0, height())),
                       QString::fromStdString(core::sizeFieldOutOfRangeText()), this);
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
