#pragma once

#include <string>
#include <vector>

#include "cli/terminal_output.h"
#include "core/app_state.h"
#include "core/message_dialog.h"
#include "core/run_events.h"

namespace cli {

// The commands' messages and file events, as lines on stderr and stdout. A message about an
// existing file names it; in a batch every message about a row names the row ("Row 2 (PATH):
// ..."); one that cut a file's writing says how many bytes the file holds. Nothing here asks the
// user: a confirmation is answered No, so nothing is destroyed unasked.
class TerminalMessages : public core::MessageDialog, public core::RunEvents {
public:
    TerminalMessages(const core::AppState& state, TerminalOutput& output)
        : m_state(state), m_output(output) {}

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

    void fileStarted(const std::string& path, int row) override;
    void fileMade(const std::string& path, int row, std::int64_t bytes) override;

    // From now on every file made is printed on its own line of stdout (for a batch).
    void printFilesMade() { m_printFilesMade = true; }
    // How the messages name the file started last: "Row N (PATH)" in a batch, else its path.
    std::string fileSubject() const;

    // True once a warning or error was shown: the request was refused or failed, in part.
    bool problemShown() const { return m_problemShown; }
    // True once a drive fill was told to have left its drive with room.
    bool driveLeftRoom() const { return m_driveLeftRoom; }

private:
    // Prints text; name and the current file, where they appear in it, are shown escaped.
    void print(core::MessageType type, const std::string& text, const std::string& name = {});

    const core::AppState& m_state;
    TerminalOutput& m_output;
    bool m_problemShown = false;
    bool m_driveLeftRoom = false;
    bool m_printFilesMade = false;
    int m_lastRow = -1;  // the batch's row started last, -1 outside a batch
};

// "SUBJECT holds N bytes", from the file at path as it is now; "SUBJECT: reason" when it cannot
// be read.
std::string fileHoldsText(const std::string& subject, const std::string& path);

}  // namespace cli
