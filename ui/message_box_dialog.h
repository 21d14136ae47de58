#pragma once

#include <QPointer>
#include <QWidget>

#include "core/common/user_messages.h"

namespace gui {

// The standard modal message box: a QMessageBox over the given window, with the icon, caption
// and buttons of the message type. A long path in its text wraps inside the box, filling each
// line, instead of running past its edge; where the box copies its text (Ctrl+C on Windows),
// the copy is the text as it was given.
class MessageBoxDialog : public core::UserMessages {
public:
    explicit MessageBoxDialog(QWidget* parent);

    core::MessageAnswer show(core::MessageType type, core::MessageButtons buttons,
                             const std::string& text) override;
    // The box with the question below the text, and two buttons: "Go On Without Asking" (also
    // Enter) and "Stop Batch" (also Esc and the close box).
    core::RepeatAnswer askAboutRepeat(core::MessageType type, const std::string& text,
                                      const std::string& question) override;
    // The box with "Show Details..." opening the details, and a line below the text that says so.
    void showWithDetails(core::MessageType type, const std::string& text,
                         const std::string& details) override;

private:
    QPointer<QWidget> m_parent;
};

}  // namespace gui
