#include "ui/unattended_dialogs.h"

#include <cstdio>
#include <string>

#include "core/common/message_line_break.h"

namespace gui {

core::MessageAnswer UnattendedDialogs::show(core::MessageType type, core::MessageButtons buttons,
                                            const std::string& text) {
    if (!m_unattended) return m_dialogs.show(type, buttons, text);
    writeToErrors(type, text);
    // Nothing destructive is done for someone who is gone.
    return buttons == core::MessageButtons::Ok ? core::MessageAnswer::Ok : core::MessageAnswer::No;
}

core::RepeatAnswer UnattendedDialogs::askAboutRepeat(core::MessageType type,
                                                     const std::string& text,
                                                     const std::string& question) {
    if (!m_unattended) return m_dialogs.askAboutRepeat(type, text, question);
    writeToErrors(type, text);
    return core::RepeatAnswer::StopBatch;
}

void UnattendedDialogs::showWithDetails(core::MessageType type, const std::string& text,
                                        const std::string& details) {
    if (!m_unattended) {
        m_dialogs.showWithDetails(type, text, details);
        return;
    }
    writeToErrors(type, text + core::kMessageLineBreak + details);
}

void UnattendedDialogs::writeToErrors(core::MessageType type, const std::string& text) {
    if (type == core::MessageType::Warning || type == core::MessageType::Error)
        m_toldTrouble = true;
    // A box's line breaks (core::kMessageLineBreak) become one "\n" each on a terminal.
    std::string lines = "fillforge: ";
    for (const char c : core::withPlainLineBreaks(text)) lines += c == '\r' ? '\n' : c;
    if (lines.back() != '\n') lines += '\n';
    std::fputs(lines.c_str(), stderr);
    std::fflush(stderr);
}

}  // namespace gui
