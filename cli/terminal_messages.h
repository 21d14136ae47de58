#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/terminal_output.h"
#include "core/common/user_messages.h"
#include "core/run/file_report.h"
#include "core/run/run_events.h"

namespace cli {

// The commands' messages and file reports, as lines on stderr and stdout. A message about an
// existing file names it; in a batch every message about a row names the row ("Row 2 (PATH):
// ..."); one that cut a file's writing says how many bytes the file holds. Nothing here asks the
// user: a confirmation is answered No, so nothing is destroyed unasked. How the run went (its
// exit status, what an interrupt cut) is taken from the file reports alone.
class TerminalMessages : public core::UserMessages, public core::RunEvents {
public:
    explicit TerminalMessages(TerminalOutput& output) : m_output(output) {}

    core::MessageAnswer show(core::MessageType type, core::MessageButtons buttons,
                             const std::string& text) override;
    void tell(const core::Notice& notice) override;
    // Every refusal is told as it comes; nothing is asked.
    core::RepeatAnswer askAboutRepeatOf(const core::Notice& notice,
                                        const std::string& /*question*/) override {
        tell(notice);
        return core::RepeatAnswer::GoOnShowing;
    }

    // The summary, then one line for each row not made.
    void tellRowsNotMade(const std::string& summary,
                         const std::vector<core::Notice>& rows) override;

    void fileEnded(const core::FileReport& report) override;

    // From now on every file made is printed on its own line of stdout (for a batch).
    void printFilesMade() { m_printFilesMade = true; }

    // True once a file was written to: made, cut, or failed part way.
    bool wroteAFile() const { return m_wroteAFile; }
    // True once a file was not made as asked: refused, failed, cut, without all its
    // attributes, or a drive fill that left its drive with room.
    bool fileNotAsAsked() const { return m_fileNotAsAsked; }
    // True once a drive fill left its drive with room.
    bool driveLeftRoom() const { return m_driveLeftRoom; }
    // The file a stop cut, when the run ended so: "interrupted: " and this is what is said.
    std::optional<std::string> cutFileText() const;
    // The file reported last, which a message may name (empty before any).
    const std::string& lastFile() const { return m_lastFile; }

private:
    // Prints text; name and the file reported last, where they appear in it, are shown escaped.
    void print(const std::string& text, const std::string& name = {});

    TerminalOutput& m_output;
    bool m_wroteAFile = false;
    bool m_fileNotAsAsked = false;
    bool m_driveLeftRoom = false;
    bool m_printFilesMade = false;
    std::string m_lastFile;
    std::optional<core::FileReport> m_cut;  // the file reported last, when a stop cut it
};

// "SUBJECT holds N bytes", SUBJECT being the path or, for a batch's row, "Row N (PATH)".
std::string fileHoldsText(const std::string& path, int row, std::int64_t bytes);

}  // namespace cli
