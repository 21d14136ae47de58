/*
 * Each call is forwarded to the wrapped dialogs while someone is attended. Once unattended,
 * writeToErrors writes the message to standard error, notes whether it was a warning or an error,
 * and the call returns a fixed answer at once.
 */
#include "ui/unattended_dialogs.h"

#include <cstdio>
#include <string>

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
    // With nobody to decide, a repeated refusal ends the whole batch rather than trying again.
    return core::RepeatAnswer::StopBatch;
}

void UnattendedDialogs::showWithDetails(core::MessageType type, const std::string& text,
                                        const std::string& details) {
    if (!m_unattended) {
        m_dialogs.showWithDetails(type, text, details);
        return;
    }
    // Text and details are joined by the same "\n\r" that splits a box's lines, so each comes out
    // on lines of its own.
    writeToErrors(type, text + "\n\r" + details);
}

void UnattendedDialogs::writeToErrors(core::MessageType type, const std::string& text) {
    if (type == core::MessageType::Warning || type == core::MessageType::Error)
        m_toldTrouble = true;
    // A box's lines are split by "\n\r"; a terminal wants one "\n" each.
    std::string lines = "fillforge: ";
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Example: "a\n\rb" skips the "\n", and the "\r" becomes "\n", giving "a\nb". A lone "\r"
        // also becomes "\n", and a lone "\n" stays.
        if (text[at] == '\n' && at + 1 < text.size() && text[at + 1] == '\r') ++at;
        lines += text[at] == '\r' ? '\n' : text[at];
    }
    // lines always holds the prefix, so back() has a character to read even for empty text.
    if (lines.back() != '\n') lines += '\n';
    std::fputs(lines.c_str(), stderr);
    std::fflush(stderr);
}

}  // namespace gui
