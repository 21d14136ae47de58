#pragma once

#include "core/common/user_messages.h"

namespace gui {

// The window's message boxes, until a stop signal (logout, shutdown, kill) says that nobody is
// left to answer one: from then on a box would hold the program until it is killed, so every
// message goes to standard error as lines, a question is answered No and a repeated refusal
// stops the batch. A warning or error told so makes the program's exit status non-zero.
class UnattendedDialogs : public core::UserMessages {
public:
    explicit UnattendedDialogs(core::UserMessages& dialogs) : m_dialogs(dialogs) {}

    // From now on nothing is shown in a box.
    void becomeUnattended() { m_unattended = true; }
    bool unattended() const { return m_unattended; }
    // True when a warning or an error went to standard error.
    bool toldTrouble() const { return m_toldTrouble; }

    core::MessageAnswer show(core::MessageType type, core::MessageButtons buttons,
                             const std::string& text) override;
    core::RepeatAnswer askAboutRepeat(core::MessageType type, const std::string& text,
                                      const std::string& question) override;
    void showWithDetails(core::MessageType type, const std::string& text,
                         const std::string& details) override;

private:
    // Writes text to standard error, one line per line of the box.
    void writeToErrors(core::MessageType type, const std::string& text);

    core::UserMessages& m_dialogs;
    bool m_unattended = false;
    bool m_toldTrouble = false;
};

}  // namespace gui
