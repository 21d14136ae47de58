#include "cli/terminal_messages.h"

#include "cli/terminal_run.h"
#include "core/creation_texts.h"

namespace cli {

core::MessageAnswer TerminalMessages::show(core::MessageType type, core::MessageButtons buttons,
                                           const std::string& text) {
    if (type == core::MessageType::Warning || type == core::MessageType::Error)
        m_problemShown = true;
    m_output.message(text == core::kFileExistsText ? m_state.CurrentFileName + ": " + text : text);
    // The window goes idle just before a message that ended the writing of a file.
    if (m_window.fileJustEnded()) m_output.message(fileHoldsText(m_state.CurrentFileName));
    if (buttons == core::MessageButtons::YesNo) return core::MessageAnswer::No;
    return core::MessageAnswer::Ok;
}

}  // namespace cli
