#include "cli/terminal_messages.h"

#include "core/creation_texts.h"
#include "platform/whole_file.h"

namespace cli {

using core::rowSubject;

std::string fileHoldsText(const std::string& subject, const std::string& path) {
    const platform::Result<std::int64_t> size = platform::fileSizeAt(path);
    if (!size.ok()) return subject + ": " + size.error().text;
    return subject + " holds " + std::to_string(size.value()) + " bytes";
}

std::string TerminalMessages::fileSubject() const {
    if (m_lastRow < 0) return m_state.CurrentFileName;
    return rowSubject(m_lastRow, m_state.CurrentFileName);
}

void TerminalMessages::print(core::MessageType type, const std::string& text,
                             const std::string& name) {
    if (type == core::MessageType::Warning || type == core::MessageType::Error)
        m_problemShown = true;
    m_output.message(text, {name, m_state.CurrentFileName});
}

core::MessageAnswer TerminalMessages::show(core::MessageType type, core::MessageButtons buttons,
                                           const std::string& text) {
    print(type, text);
    if (buttons == core::MessageButtons::YesNo) return core::MessageAnswer::No;
    return core::MessageAnswer::Ok;
}

void TerminalMessages::tell(const core::Notice& notice) {
    if (notice.kind == core::NoticeKind::DriveNotFull) m_driveLeftRoom = true;
    if (notice.rowUnchecked) {
        // One line, and no failure: every row the batch was to make may still be made.
        m_output.message(rowSubject(notice.row, notice.path) + ": " + core::kFileExistsText +
                             " (the row is unchecked: it is not made either way)",
                         {notice.path});
        return;
    }
    std::string shown = core::textNamingRow(notice);
    if (notice.row < 0 && notice.kind == core::NoticeKind::FileExists)
        shown = notice.path + ": " + notice.text;
    print(notice.type, shown, notice.path);
    if (notice.bytesInFile) {
        const std::string subject =
            notice.row >= 0 ? rowSubject(notice.row, notice.path) : notice.path;
        m_output.message(subject + " holds " + std::to_string(*notice.bytesInFile) + " bytes",
                         {notice.path});
    }
}

void TerminalMessages::tellRowsNotMade(const std::string& summary,
                                       const std::vector<core::Notice>& rows) {
    print(core::MessageType::Warning, summary);
    // A line for each row, its file's name escaped whole.
    for (const core::Notice& row : rows) m_output.message(core::textNamingRow(row), {row.path});
}

void TerminalMessages::fileStarted(const std::string& /*path*/, int row) { m_lastRow = row; }

void TerminalMessages::fileMade(const std::string& path, int /*row*/, std::int64_t /*bytes*/) {
    if (m_printFilesMade) m_output.result(path);
}

}  // namespace cli
