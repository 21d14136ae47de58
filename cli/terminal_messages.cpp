/*
 * Turns the run's messages, notices and file reports into lines on the terminal, and keeps the
 * flags from which the run's exit status and its interrupt message are taken.
 */
#include "cli/terminal_messages.h"

#include "core/run/creation_texts.h"

namespace cli {

using core::rowSubject;

std::string fileHoldsText(const std::string& path, int row, std::int64_t bytes) {
    // A negative row means no batch row, so the bare path is the subject: path "x.txt", row -1 and
    // 10 bytes give "x.txt holds 10 bytes".
    const std::string subject = row >= 0 ? rowSubject(row, path) : path;
    return subject + " holds " + std::to_string(bytes) + " bytes";
}

std::optional<std::string> TerminalMessages::cutFileText() const {
    if (!m_cut) return std::nullopt;
    return fileHoldsText(m_cut->path, m_cut->row, m_cut->bytes);
}

// Both the given name and the file reported last are passed, so either is escaped whole wherever
// it appears in text.
void TerminalMessages::print(const std::string& text, const std::string& name) {
    m_output.message(text, {name, m_lastFile});
}

core::MessageAnswer TerminalMessages::show(core::MessageType /*type*/, core::MessageButtons buttons,
                                           const std::string& text) {
    print(text);
    // Any other button set is answered Ok, and the message type does not change how the text is
    // printed.
    if (buttons == core::MessageButtons::YesNo) return core::MessageAnswer::No;
    return core::MessageAnswer::Ok;
}

void TerminalMessages::tell(const core::Notice& notice) {
    if (notice.rowUnchecked) {
        // One line, and no failure: every row the batch was to make may still be made.
        m_output.message(rowSubject(notice.row, notice.path) + ": " + core::kFileExistsText +
                             " (the row is unchecked: it is not made either way)",
                         {notice.path});
        return;
    }
    std::string shown = core::textNamingRow(notice);
    // Without a row, an existing file is told as "PATH: TEXT" instead of textNamingRow's form.
    if (notice.row < 0 && notice.kind == core::NoticeKind::FileExists)
        shown = notice.path + ": " + notice.text;
    print(shown, notice.path);
    // When the notice knows how many bytes the file holds, that goes on a second line.
    if (notice.bytesInFile)
        m_output.message(fileHoldsText(notice.path, notice.row, *notice.bytesInFile),
                         {notice.path});
}

void TerminalMessages::tellRowsNotMade(const std::string& summary,
                                       const std::vector<core::Notice>& rows) {
    print(summary);
    // A line for each row, its file's name escaped whole.
    for (const core::Notice& row : rows) m_output.message(core::textNamingRow(row), {row.path});
}

void TerminalMessages::fileEnded(const core::FileReport& report) {
    m_lastFile = report.path;
    // Any ending but Refused counts as a write, Stopped and failed ones included.
    if (report.ending != core::FileEnding::Refused) m_wroteAFile = true;
    if (!report.madeAsAsked()) m_fileNotAsAsked = true;
    if (report.notice && report.notice->kind == core::NoticeKind::DriveNotFull)
        m_driveLeftRoom = true;
    // Cleared on every report, so m_cut holds only the last report and only when a stop cut it; a
    // cut file followed by a made one leaves nothing for cutFileText.
    m_cut.reset();
    if (report.ending == core::FileEnding::Stopped) m_cut = report;
    // Only files that were Made are printed, and only after printFilesMade was called.
    if (m_printFilesMade && report.ending == core::FileEnding::Made) m_output.result(report.path);
}

}  // namespace cli
