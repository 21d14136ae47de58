#pragma once

#include <cstdint>

#include "cli/terminal_output.h"
#include "core/common/app_state.h"
#include "core/run/run_front_end.h"
#include "core/run/run_speed.h"

namespace cli {

// The creation commands' window, in a terminal: the fill character comes from the command line,
// progress goes to the progress line, and SIGINT or SIGTERM press STOP.
class TerminalWindow : public core::RunFrontEnd {
public:
    TerminalWindow(char32_t fill, core::AppState& state, TerminalOutput& output)
        : m_fill(fill), m_state(state), m_output(output) {}

    // A run of totalBytes in all (one file, or the checked rows of a list) begins.
    void startRun(std::int64_t totalBytes) { m_speed.start(totalBytes); }
    const core::RunSpeed& speed() const { return m_speed; }

    char32_t fillCharacter() override { return m_fill; }
    void setRunning(bool running) override;
    void showCounter(std::int64_t bytesWritten) override { m_speed.update(bytesWritten); }
    void showBytesInFile(std::int64_t bytes) override { m_speed.correctFileBytes(bytes); }
    void setProgressMaximum(std::int64_t) override {}
    void stepProgress() override {}
    void resetProgress() override {}
    // Called after every block: turns an interrupt into STOP, redraws the line when due.
    void keepResponsive() override;

private:
    char32_t m_fill;
    core::AppState& m_state;
    TerminalOutput& m_output;
    core::RunSpeed m_speed;
    unsigned m_blocksSinceClock = 0;
    std::int64_t m_lastDraw = 0;
};

}  // namespace cli
