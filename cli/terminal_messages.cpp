#include "cli/terminal_messages.h"

#include "core/creation_texts.h"
#include "platform/whole_file.h"

namespace cli {
namespace {

std::string rowName(int index) { return "Row " + std::to_string(index + 1); }

}  // namespace

std::string fileHoldsText(const std::string& subject, const std::string& path) {
    const platform::Result<std::int64_t> size = platform::fileSizeAt(path);
    if (!size.ok()) return subject + ": " + size.error().text;
    return subject + " holds " + std::to_string(size.value()) + " bytes";
}

void TerminalMessages::batchAtRow(int index) {
    m_row = index;
    if (index >= 0) m_lastRow = index;
}

std::string TerminalMessages::fileSubject() const {
    if (m_lastRow < 0) return m_state.CurrentFileName;
    return rowName(m_lastRow) + " (" + m_state.CurrentFileName + ")";
}

core::MessageAnswer TerminalMessages::show(core::MessageType type, core::MessageButtons buttons,
                                           const std::string& text) {
    if (type == core::MessageType::Warning || type == core::MessageType::Error)
        m_problemShown = true;
    std::string shown = text;
    // The batch's own texts about a row ("Row 2 (path): ...", "Row 2: Cannot open ...") already
    // begin with its name.
    const auto namesTheRow = [&] {
        const std::string name = rowName(m_row);
        return text.rfind(name + " ", 0) == 0 || text.rfind(name + ":", 0) == 0;
    };
    if (m_row >= 0 && !namesTheRow())
        shown = fileSubject() + ": " + text;
    else if (m_row < 0 && text == core::kFileExistsText)
        shown = m_state.CurrentFileName + ": " + text;
    m_output.message(shown);
    // The window goes idle just before a message that ended the writing of a file.
    if (m_window.fileJustEnded())
        m_output.message(fileHoldsText(fileSubject(), m_state.CurrentFileName));
    if (buttons == core::MessageButtons::YesNo) return core::MessageAnswer::No;
    return core::MessageAnswer::Ok;
}

}  // namespace cli
