#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/rate_limit.h"
#include "core/run_speed.h"

namespace core {

// The note a window shows on its progress bar while a run lasts: the whole run's share done, its
// speed and its time left ("42%   12.3 MiB/s, 0:42 left"). It decides what the note says and
// when it says something new: from the run's first second on (before, there is no speed), and at
// most every kTextInterval, so that it can be read. The window only draws what it answers.
class FiguresNote {
public:
    explicit FiguresNote(MonotonicClock clock = steadyClockNanoseconds);

    // A run of totalBytes in all (one file, or every checked row) begins.
    void startRun(std::int64_t totalBytes);
    // The run is over: no text until the next startRun.
    void endRun();
    bool runShown() const { return m_runShown; }

    // A batch's file begins: what is left is fileBytes and then what bytesAfter tells whenever
    // the note gets a new text (see core::CreationWindow::followRunLeft); empty to stop asking.
    // Counting the rows after the file is a pass over the list: made for the first file and
    // then only for a new text. In between each file takes its own bytes off, so that a batch of
    // many small files costs no pass per file.
    void followRunLeft(std::int64_t fileBytes, std::function<std::int64_t()> bytesAfter);

    // The current file's byte counter, for every block.
    void count(std::int64_t fileBytes) { m_speed.update(fileBytes); }
    // The user is looking at a box, so nothing is written: the run's clock stands still until the
    // matching resumeClock().
    void pauseClock() { m_speed.pause(); }
    void resumeClock() { m_speed.resume(); }
    const RunSpeed& speed() const { return m_speed; }

    // Asked whenever the window redraws its counter and bar: the note's new text when one is
    // due, nothing when the note keeps what it shows (or there is no run).
    std::optional<std::string> textWhenDue();

    static constexpr std::int64_t kTextInterval = 250'000'000;  // 0.25 s

private:
    RunSpeed m_speed;
    RateLimit m_texts;
    std::function<std::int64_t()> m_bytesAfterFile;
    std::int64_t m_bytesAfter = 0;  // what m_bytesAfterFile answered last, less the files since
    bool m_runShown = false;
};

}  // namespace core
