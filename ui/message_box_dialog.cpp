/*
 * Maps core's message types and button sets onto QMessageBox and turns the clicked button back
 * into core's answers. Each call builds a WrappingMessageBox on the stack over the parent held in
 * a QPointer, runs it modally with exec, and reads the result. The box puts break chances into the
 * text so that long runs wrap, and takes them out of whatever its Copy shortcut puts on the
 * clipboard.
 */
#include "ui/message_box_dialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>

#include "window_common/breakable_text.h"

namespace gui {

namespace {

QMessageBox::Icon iconOf(core::MessageType type) {
    switch (type) {
        case core::MessageType::Warning:
            return QMessageBox::Warning;
        case core::MessageType::Error:
            return QMessageBox::Critical;
        case core::MessageType::Information:
            return QMessageBox::Information;
        case core::MessageType::Confirmation:
            return QMessageBox::Question;
    }
    // Reached only when type holds a value outside the enumerators; the box then has no icon.
    return QMessageBox::NoIcon;
}

QString captionOf(core::MessageType type) {
    return QString::fromLatin1(core::messageTitleOf(type));
}

// A message box whose text carries break chances (so that a long path wraps), and whose copy
// leaves them out again.
class WrappingMessageBox : public QMessageBox {
public:
    WrappingMessageBox(core::MessageType type, const std::string& text, QWidget* parent)
        : QMessageBox(iconOf(type), captionOf(type),
                      window_common::breakableLongRuns(QString::fromStdString(text)), NoButton,
                      parent) {
        // Plain text, so no character of a path is read as markup.
        setTextFormat(Qt::PlainText);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // The base class copies first; the clipboard text is then rewritten so that a paste has no
        // break chances.
        QMessageBox::keyPressEvent(event);
        if (event == QKeySequence::Copy) {
            QClipboard* clipboard = QGuiApplication::clipboard();
            clipboard->setText(window_common::withoutBreakChances(clipboard->text()));
        }
    }
};

}  // namespace

MessageBoxDialog::MessageBoxDialog(QWidget* parent) : m_parent(parent) {}

core::MessageAnswer MessageBoxDialog::show(core::MessageType type, core::MessageButtons buttons,
                                           const std::string& text) {
    // Every button set other than Ok is asked as a Yes/No question.
    const bool yesNo = buttons != core::MessageButtons::Ok;
    // If the parent window is gone, the QPointer yields null and the box has no parent.
    WrappingMessageBox box(type, text, m_parent.data());
    box.setStandardButtons(yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    // A question whose Yes deletes rows has No as its Enter answer.
    box.setDefaultButton(!yesNo                                             ? QMessageBox::Ok
                         : buttons == core::MessageButtons::YesNoDefaultYes ? QMessageBox::Yes
                                                                            : QMessageBox::No);
    const int answer = box.exec();
    // An Ok box answers Ok whatever closed it.
    if (!yesNo) {
        return core::MessageAnswer::Ok;
    }
    // Any result other than Yes counts as No.
    return answer == QMessageBox::Yes ? core::MessageAnswer::Yes : core::MessageAnswer::No;
}

core::RepeatAnswer MessageBoxDialog::askAboutRepeat(core::MessageType type, const std::string& text,
                                                    const std::string& question) {
    WrappingMessageBox box(type, text, m_parent.data());
    box.setInformativeText(QString::fromStdString(question));
    QPushButton* goOn =
        box.addButton(QStringLiteral("Go On Without Asking"), QMessageBox::AcceptRole);
    goOn->setObjectName(QStringLiteral("GoOnWithoutAsking"));
    QPushButton* stop = box.addButton(QStringLiteral("Stop Batch"), QMessageBox::RejectRole);
    stop->setObjectName(QStringLiteral("StopBatch"));
    box.setDefaultButton(goOn);
    box.setEscapeButton(stop);
    // The return value of exec is not used: with added buttons, clickedButton is the answer.
    box.exec();
    // Esc or the close box leave the escape button, Stop, as clickedButton, so only an explicit Go
    // On lets the batch continue.
    return box.clickedButton() == goOn ? core::RepeatAnswer::GoOnQuietly
                                       : core::RepeatAnswer::StopBatch;
}

void MessageBoxDialog::showWithDetails(core::MessageType type, const std::string& text,
                                       const std::string& details) {
    WrappingMessageBox box(type, text, m_parent.data());
    box.setStandardButtons(QMessageBox::Ok);
    box.setDetailedText(QString::fromStdString(details));
    box.setInformativeText(QStringLiteral("Show Details lists them."));
    box.exec();
}

}  // namespace gui
