#include "ui/message_box_dialog.h"

#include <QMessageBox>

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
    return QMessageBox::NoIcon;
}

QString captionOf(core::MessageType type) {
    switch (type) {
        case core::MessageType::Warning:
            return QStringLiteral("Warning");
        case core::MessageType::Error:
            return QStringLiteral("Error");
        case core::MessageType::Information:
            return QStringLiteral("Information");
        case core::MessageType::Confirmation:
            return QStringLiteral("Confirm");
    }
    return QString();
}

}  // namespace

MessageBoxDialog::MessageBoxDialog(QWidget* parent) : m_parent(parent) {}

core::MessageAnswer MessageBoxDialog::show(core::MessageType type, core::MessageButtons buttons,
                                           const std::string& text) {
    const bool yesNo = buttons == core::MessageButtons::YesNo;
    QMessageBox box(iconOf(type), captionOf(type), QString::fromStdString(text),
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, m_parent.data());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
    const int answer = box.exec();
    if (!yesNo) {
        return core::MessageAnswer::Ok;
    }
    return answer == QMessageBox::Yes ? core::MessageAnswer::Yes : core::MessageAnswer::No;
}

}  // namespace gui
