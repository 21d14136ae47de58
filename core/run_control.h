#pragma once

#include <string>

namespace core {

// How often a window looks whether a signal that ends the program arrived: often enough that a
// run stops within a moment of it. The window's timer also fires inside a run's own event
// processing, so the writer needs no hook for it.
inline constexpr int kStopSignalCheckMilliseconds = 100;

// What the status bar's note says about the run: its text, and the part of it that is a file's
// path (which a window may shorten in the middle to fit, keeping the figures); both empty when
// there is nothing to say.
struct RunNote {
    std::string text;
    std::string path;
};

// The control of a front end's creation runs, which live on the window's thread inside their
// click handlers: how many handlers are running (a run pumps the window's events, so a second
// handler may start inside the first), a Close held until the last run returns, and STOP then
// Close for a signal that ends the program. The window does what the answers say.
class RunControl {
public:
    // Counts a creation command's handler as running while it lives, however the handler
    // returns. A new command also ends the note of what an earlier STOP cut.
    class Running {
    public:
        explicit Running(RunControl& control);
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        RunControl& m_control;
    };

    bool commandRunning() const { return m_running > 0; }

    // The user (or a signal) asks to close the window. True: close now. False: a command is
    // still running and uses the window, so the close is held until it returns, and the note
    // says so at once.
    [[nodiscard]] bool closeAsked();
    bool closeHeld() const { return m_closeHeld; }
    // Asked once a command has returned: true, once, when a held close is due now because the
    // last running command returned.
    [[nodiscard]] bool takeDueClose();

    // A signal that ends the program arrived: true when STOP is to be pressed first (a run is
    // under way); the window then closes, which closeAsked holds until the run has returned.
    // Only the first signal counts: later ones answer false.
    [[nodiscard]] bool stopSignalArrived();
    bool stopSignalled() const { return m_stopSignalled; }

    // STOP (or a stop signal) cut the run: text tells what it left in the file at path; the note
    // shows it until the next command.
    void runStopped(std::string text, std::string path);

    // The note for the status bar: that the program ends with the run while a close is held,
    // otherwise what the last STOP cut.
    RunNote note() const;

private:
    int m_running = 0;
    bool m_closeHeld = false;
    bool m_stopSignalled = false;
    RunNote m_stopNote;
};

}  // namespace core
