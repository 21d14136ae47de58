#pragma once

#include "cli/terminal_messages.h"
#include "cli/terminal_output.h"
#include "cli/terminal_window.h"
#include "core/run/command_context.h"
#include "core/run/drive_space.h"
#include "diskinfo/disk_probe.h"

namespace cli {

// How a creation verb reports.
struct ReportOptions {
    bool quiet = false;     // no progress line, no summary
    bool progress = false;  // the progress line even when stderr is no terminal
};

// The command line's side of one creation command: the terminal window and messages, the
// system's files and drives, and large writes.
class TerminalRun {
public:
    static constexpr std::size_t kWriteSize = core::kLargeWriteSize;

    TerminalRun(const ReportOptions& options, char32_t fill);
    TerminalRun(const TerminalRun&) = delete;
    TerminalRun& operator=(const TerminalRun&) = delete;

    core::CommandContext& context() { return m_context; }
    diskinfo::DiskProbe& probe() { return m_probe; }
    TerminalOutput& output() { return m_output; }
    TerminalWindow& window() { return m_window; }
    TerminalMessages& messages() { return m_messages; }

    // The exit status once the command has returned, from the files' reports, after saying on
    // stderr how it ended (the summary line whenever a file was written): 130 after an interrupt
    // (with the bytes the cut file holds), 1 when a file was not made as asked, otherwise 0.
    int finish();

private:
    core::AppState m_state;
    TerminalOutput m_output;
    TerminalWindow m_window;
    TerminalMessages m_messages;
    diskinfo::DiskProbe m_probe;
    core::CommandContext m_context;
};

}  // namespace cli
