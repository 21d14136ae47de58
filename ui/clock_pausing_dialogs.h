#pragma once

#include "core/common/user_messages.h"
#include "ui/progress_display.h"

namespace gui {

// The window's message boxes with a running command's clock standing still while one is open,
// so that the speed and time left count only the time spent writing.
class ClockPausingDialogs : public core::UserMessages {
public:
    ClockPausingDialogs(core::UserMessages& dialogs, ProgressDisplay& progress)
        : m_dialogs(dialogs), m_progress(progress) {}

    core::MessageAnswer show(core::MessageType type, core::MessageButtons buttons,
                             const std::string& text) override {
        const PausedRunClock paused(m_progress);
        return m_dialogs.show(type, buttons, text);
    }
    core::RepeatAnswer askAboutRepeat(core::MessageType type, const std::string& text,
                                      const std::string& question) override {
        const PausedRunClock paused(m_progress);
        return m_dialogs.askAboutRepeat(type, text, question);
    }
    void showWithDetails(core::MessageType type, const std::string& text,
                         const std::string& details) override {
        const PausedRunClock paused(m_progress);
        m_dialogs.showWithDetails(type, text, details);
    }

private:
    core::UserMessages& m_dialogs;
    ProgressDisplay& m_progress;
};

}  // namespace gui
