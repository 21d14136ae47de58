/*
 * Builds the output, messages, volume probe and run context for one terminal run, and at its end
 * turns what the messages recorded into the exit status.
 */
#include "cli/terminal_run.h"

#include "cli/interrupts.h"
#include "platform/terminal.h"
#include "platform/volumes.h"

namespace cli {
namespace {

// For example, stderr piped without --progress gives no progress line, a summary, and no
// redrawing; erasing also needs a terminal that takes control sequences.
TerminalOutput::Choice outputChoice(const ReportOptions& options) {
    const bool terminal = platform::isTerminal(platform::StandardStream::Error);
    return TerminalOutput::Choice{
        !options.quiet && (options.progress || terminal), !options.quiet, terminal,
        terminal && platform::takesControlSequences(platform::StandardStream::Error)};
}

}  // namespace

// m_messages goes to the context twice: as its user messages and, by pointer, as its run events.
TerminalRun::TerminalRun(const ReportOptions& options, char32_t fill)
    : m_output(outputChoice(options)),
      m_window(fill, m_state, m_output),
      m_messages(m_output),
      m_probe(platform::systemVolumes()),
      m_context{platform::systemFileSystem(),
                m_probe,
                m_messages,
                m_window,
                m_state,
                kWriteSize,
                &m_messages} {}

int TerminalRun::finish() {
    m_output.sendResults();  // a failure there is the run's too
    m_output.clearProgress();
    // Read once, so the message and the status agree.
    const bool stopped = interrupted();
    if (stopped) {
        const std::optional<std::string> cut = m_messages.cutFileText();
        m_output.message(cut ? "interrupted: " + *cut : std::string("interrupted"),
                         {m_messages.lastFile()});
    }
    // A run that wrote no file, such as one of only refusals, prints no summary.
    if (m_messages.wroteAFile()) m_output.summary(m_window.speed());
    // An interrupt outranks every other outcome: 130 even when files failed.
    if (stopped) return kInterruptedStatus;
    // Otherwise 1 when any file was not made as asked or stdout lost results, and 0 only when
    // neither happened.
    return m_messages.fileNotAsAsked() || m_output.outputFailed() ? 1 : 0;
}

}  // namespace cli
