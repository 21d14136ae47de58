#pragma once

#include <string>

#include "cli/terminal_output.h"
#include "cli/terminal_window.h"
#include "core/app_state.h"
#include "core/message_dialog.h"

namespace cli {

// The commands' message boxes, as lines on stderr. A message about an existing file names it; in
// a batch every message about a row names the row ("Row 2 (PATH): ..."); one that ends a file's
// writing says how many bytes the file holds. Nothing here asks the user: a confirmation is
// answered No, so nothing is destroyed unasked.
class TerminalMessages : public core::MessageDialog {
public:
    TerminalMessages(const core::AppState& state, const TerminalWindow& window,
                     TerminalOutput& output)
        : m_state(state), m_window(window), m_output(output) {}

    core::MessageAnswer show(core::MessageType type, core::MessageButtons buttons,
                             const std::string& text) override;

    // The batch is at the row of index now, or at none (-1).
    void batchAtRow(int index);
    // How the messages name the file written last: "Row N (PATH)" in a batch, else its path.
    std::string fileSubject() const;

    // True once a warning or error was shown: the request was refused or failed, in part.
    bool problemShown() const { return m_problemShown; }

private:
    const core::AppState& m_state;
    const TerminalWindow& m_window;
    TerminalOutput& m_output;
    bool m_problemShown = false;
    int m_row = -1;      // the batch's row now
    int m_lastRow = -1;  // the batch's row last, -1 outside a batch
};

// "SUBJECT holds N bytes", from the file at path as it is now; "SUBJECT: reason" when it cannot
// be read.
std::string fileHoldsText(const std::string& subject, const std::string& path);

}  // namespace cli
