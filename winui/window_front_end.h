#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/common/user_messages.h"
#include "core/run/figures_note.h"
#include "core/run/progress_values.h"
#include "core/run/rate_limit.h"
#include "core/run/run_control.h"
#include "core/run/run_front_end.h"
#include "winui/bar_note.h"

namespace winui {

// The controls of the main window a creation run shows itself in.
struct RunControls {
    HWND window;         // the main window, whose dialog keys the event pump handles
    HWND counter;        // Label5: the byte counter
    HWND bar;            // ProgressBar1, inside the status bar's panel 1
    HWND statusBar;      // StatusBar1: the note of a held close or what STOP cut
    HWND fill;           // FlatEdit1: the fill character
    HWND stop;           // JvXPButton3, "STOP"
    HWND createFile;     // JvXPButton5, "Create File"
    HWND createFiles;    // JvXPButton2, "Create File(s)"
    HWND focusAfterRun;  // where the keyboard goes after a run when its control is gone
};

// The main window as the creation commands' progress display and running state: the counter in
// Label5, the run's blocks on ProgressBar1 (scaled to its int range) with the run's figures
// drawn on it, the create buttons off and STOP on while a run lasts, and the window's messages
// handled from inside the run at most once a millisecond. The counter and the bar are redrawn at
// most at the display's rate; the last value always reaches them when the run ends.
class WindowFrontEnd : public core::RunFrontEnd {
public:
    WindowFrontEnd(const RunControls& controls, core::RunControl& runControl,
                   core::MonotonicClock clock = core::steadyClockNanoseconds);

    // A run of totalBytes in all begins / is over: the figures note on the bar follows it.
    void startRun(std::int64_t totalBytes);
    void endRun();
    // The user is looking at a box, so nothing is written: the run's clock stands still.
    void pauseClock() { m_figures.pauseClock(); }
    void resumeClock() { m_figures.resumeClock(); }
    // The run's speed and time left, on the clock that pauses.
    const core::RunSpeed& speed() const { return m_figures.speed(); }
    // Puts the run control's note (a held close, what STOP cut) into the status bar.
    void showStatusNote();
    // What the status bar's note panel and the figures on the bar say now.
    std::wstring statusNoteText() const;
    std::wstring figuresText() const { return m_barNote->text(); }

    char32_t fillCharacter() override;
    void setRunning(bool running) override;
    void followRunLeft(std::int64_t fileBytes, std::function<std::int64_t()> bytesAfter) override;
    void showStopped(const core::Notice& stopped) override;
    void showCounter(std::int64_t bytesWritten) override;
    void setProgressMaximum(std::int64_t blocks) override;
    void stepProgress() override;
    void resetProgress() override;
    void keepResponsive() override;

private:
    // Draws the waiting counter and bar values now, and a new figures text when one is due.
    void flush();
    void showWhenDue();
    // The run's figures on the bar, and as status panel 1's text; empty takes them away.
    void showFigures(const std::string& text);
    // Lays the status bar's panels out: "Progress", the bar's panel, and the note's panel when
    // there is a note; the bar follows panel 1.
    void layOutStatusBar(const std::wstring& note);

    RunControls m_controls;
    core::RunControl& m_runControl;
    core::ProgressValues m_values;
    core::RateLimit m_frames;
    // The queue is emptied at most every 5 ms: a click or key waits no longer than that, and
    // under Wine each look into the queue is a round trip to its server (some 25 us), which a
    // look every millisecond turned into a tenth of a fast drive's run.
    core::RateLimit m_pumps{5'000'000};
    // The blocks of the run so far, and whether the current one looks at the clock.
    std::uint64_t m_blocks = 0;
    bool m_clockBlock = true;
    core::FiguresNote m_figures;
    std::unique_ptr<BarNote> m_barNote;  // the bar's window holds its address
    std::wstring m_note;
    HWND m_focusBeforeRun = nullptr;
};

// Holds a run's clock still for as long as it lives: a box or a dialog opened during a run holds
// the writing, and that is no time spent writing.
class PausedRunClock {
public:
    explicit PausedRunClock(WindowFrontEnd& frontEnd) : m_frontEnd(frontEnd) {
        m_frontEnd.pauseClock();
    }
    ~PausedRunClock() { m_frontEnd.resumeClock(); }
    PausedRunClock(const PausedRunClock&) = delete;
    PausedRunClock& operator=(const PausedRunClock&) = delete;

private:
    WindowFrontEnd& m_frontEnd;
};

// The messages of a run: passed on to the window's messages of the moment (a test may put others
// in their place), with the run's clock held still while a box waits for the user.
class RunMessages : public core::UserMessages {
public:
    RunMessages(std::function<core::UserMessages&()> messages, WindowFrontEnd& frontEnd)
        : m_messages(std::move(messages)), m_frontEnd(frontEnd) {}
    core::MessageAnswer show(core::MessageType type, core::MessageButtons buttons,
                             const std::string& text) override;
    void tell(const core::Notice& notice) override;
    core::RepeatAnswer askAboutRepeat(core::MessageType type, const std::string& text,
                                      const std::string& question) override;
    core::RepeatAnswer askAboutRepeatOf(const core::Notice& notice,
                                        const std::string& question) override;
    void tellRowsNotMade(const std::string& summary,
                         const std::vector<core::Notice>& rows) override;
    void showWithDetails(core::MessageType type, const std::string& text,
                         const std::string& details) override;

private:
    // Asks the window's messages with the run's clock held still.
    template <typename Ask>
    auto paused(Ask ask) {
        const PausedRunClock pause(m_frontEnd);
        return ask(m_messages());
    }

    std::function<core::UserMessages&()> m_messages;
    WindowFrontEnd& m_frontEnd;
};

}  // namespace winui
