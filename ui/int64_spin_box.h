#pragma once

#include <QAbstractSpinBox>
#include <QtGlobal>
#include <optional>

namespace gui {

// A spin edit for any signed 64-bit value, with no lower or upper limit of its own. An empty text
// or a lone "-" reads as 0. A keystroke that would leave no number in it, or one beyond the 64-bit
// range, is refused (the latter with a beep and a note at the field), and a number never shows a
// leading zero. valueChanged is sent for every edit of the text that gives a value,
// even when the value stays the same, as a flat spin edit's change event does.
class Int64SpinBox : public QAbstractSpinBox {
    Q_OBJECT

public:
    explicit Int64SpinBox(QWidget* parent = nullptr);

    qint64 value() const { return m_value; }
    // Sets the value and shows it; sends valueChanged when the value or the shown text changes.
    void setValue(qint64 value);

    // The value a text stands for: 0 for "", "-" and blanks; nothing when it is no 64-bit number.
    static std::optional<qint64> valueOfText(const QString& text);

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void stepBy(int steps) override;
    QSize sizeHint() const override;

signals:
    void valueChanged(qint64 value);

protected:
    StepEnabled stepEnabled() const override;

private:
    void textEdited(const QString& text);
    // The line edit refused a keystroke: says so when it would have gone out of range.
    void inputRejected();

    qint64 m_value = 0;
    mutable bool m_refusedOutOfRange = false;  // what the last validation refused
};

}  // namespace gui
