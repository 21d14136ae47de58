#include "cli/terminal_window.h"

#include "cli/interrupts.h"

namespace cli {
namespace {

// The clock is read once per this many blocks (64 KiB), the line drawn at most 10 times a second.
constexpr unsigned kBlocksPerClockRead = 64;
constexpr std::int64_t kDrawInterval = 100'000'000;

}  // namespace

void TerminalWindow::setRunning(bool running) {
    if (!running) m_output.clearProgress();
}

void TerminalWindow::keepResponsive() {
    // A signal, or a closed stdout the results can no longer go to, ends the run as STOP does.
    m_output.sendResultsWhenDue();
    if (interrupted() || m_output.outputFailed()) m_state.StopRequested = true;
    if (!m_output.showsProgress() || ++m_blocksSinceClock < kBlocksPerClockRead) return;
    m_blocksSinceClock = 0;
    const std::int64_t now = core::steadyClockNanoseconds();
    if (now - m_lastDraw < kDrawInterval) return;
    m_lastDraw = now;
    m_speed.sample();
    m_output.drawProgress(m_speed);
}

}  // namespace cli
