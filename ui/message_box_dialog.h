#pragma once

#include <QPointer>
#include <QWidget>

#include "core/message_dialog.h"

namespace gui {

// The standard modal message box: a QMessageBox over the given window, with the icon, caption
// and buttons of the message type.
class MessageBoxDialog : public core::MessageDialog {
public:
    explicit MessageBoxDialog(QWidget* parent);

    core::MessageAnswer show(core::MessageType type, core::MessageButtons buttons,
                             const std::string& text) override;

private:
    QPointer<QWidget> m_parent;
};

}  // namespace gui
