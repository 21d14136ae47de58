#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

#include "core/run/figures_note.h"
#include "core/run/progress_values.h"
#include "core/run/rate_limit.h"
#include "core/run/run_speed.h"
#include "ui/fitted_label_text.h"

class QLabel;
class QProgressBar;

namespace gui {

// Shows a run's byte counter in a label and its block progress in a bar. Every value is taken,
// but the two are redrawn at most at the display's rate; a value that arrives between two frames
// is shown when its frame is due, so the last value always reaches the screen. The note on the
// bar with the run's share done, speed and time left says what core::FiguresNote answers, on a
// light ground of its own so that it reads over the green chunks and the empty part alike.
class ProgressDisplay : public QObject {
    Q_OBJECT

public:
    ProgressDisplay(QLabel& counter, QProgressBar& bar,
                    core::MonotonicClock clock = core::steadyClockNanoseconds,
                    QObject* parent = nullptr);

    // A run of totalBytes in all (one file, or every checked row) begins; its speed is shown
    // until endRun().
    void startRun(std::int64_t totalBytes);
    // Clears the speed and time left from the bar.
    void endRun();
    // A batch's file begins: what is left is fileBytes and then what bytesAfter tells whenever
    // the figures are drawn (see core::RunFrontEnd::followRunLeft); empty to stop asking.
    void followRunLeft(std::int64_t fileBytes, std::function<std::int64_t()> bytesAfter);
    // The user is looking at a box, so nothing is written: the run's clock stands still until
    // the matching resumeClock().
    void pauseClock() { m_figures.pauseClock(); }
    void resumeClock() { m_figures.resumeClock(); }
    const core::RunSpeed& speed() const { return m_figures.speed(); }
    // The note with the run's figures on the bar.
    QLabel& figuresNote() { return *m_figuresNote; }

    void showCounter(std::int64_t bytesWritten);
    // Sets the bar to blocks steps, keeping the position (cut to the new end); the bar shows it
    // at once.
    void setMaximum(std::int64_t blocks);
    void step();
    // Position 0, shown at once together with any counter value still waiting.
    void reset();
    // Shows the latest values now.
    void flush();

    std::int64_t position() const { return m_values.position(); }

private:
    // Draws now when a frame is due, otherwise arms the catch-up timer for the next frame.
    void showWhenDue();
    // Puts the run's figures into the note on the bar when a new text is due.
    void showFiguresWhenDue();

    FittedLabelText m_counterText;  // every digit of a 64-bit count, in the label's fixed place
    QProgressBar& m_bar;
    core::ProgressValues m_values;
    core::RateLimit m_frames;  // at the display's rate
    QTimer m_catchUp;
    core::FiguresNote m_figures;
    QLabel* m_figuresNote;  // a child of the bar
};

// Holds a run's clock still while it lives: for the time a modal box or dialog waits for the
// user, in which nothing is written.
class PausedRunClock {
public:
    explicit PausedRunClock(ProgressDisplay& display) : m_display(display) {
        m_display.pauseClock();
    }
    ~PausedRunClock() { m_display.resumeClock(); }
    PausedRunClock(const PausedRunClock&) = delete;
    PausedRunClock& operator=(const PausedRunClock&) = delete;

private:
    ProgressDisplay& m_display;
};

// Lets the window handle its pending events from inside a long run, but at most once a
// millisecond: often enough that a STOP click acts within a block or two, rarely enough that it
// costs nothing measurable per 1 KiB block.
class EventPump {
public:
    void pump();

private:
    core::RateLimit m_pumps{1'000'000};
};

}  // namespace gui
