/*
 * Holds progress drawing to the screen's frame rate. showCounter and step pass their values to
 * core::ProgressValues and call showWhenDue. That draws at once through flush when a frame is due;
 * otherwise it arms a single-shot timer whose timeout calls flush. flush takes only the values
 * that changed, updates the label, the bar and the figures note, and marks the frame done.
 * EventPump limits processEvents calls the same way.
 */
#include "ui/progress_display.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace gui {

namespace {

std::int64_t frameNanosecondsOfScreen() {
    qreal rate = 60.0;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // A rate below 1 Hz, such as an unknown 0, falls back to 60, so 1e9 / rate never divides
        // by zero; at 60 Hz a frame is 16666666 ns.
        if (screen->refreshRate() >= 1.0) {
            rate = screen->refreshRate();
        }
    }
    return static_cast<std::int64_t>(1e9 / rate);
}

}  // namespace

ProgressDisplay::ProgressDisplay(QLabel& counter, QProgressBar& bar, core::MonotonicClock clock,
                                 QObject* parent)
    : QObject(parent),
      m_counterText(counter),
      m_bar(bar),
      m_frames(frameNanosecondsOfScreen()),
      m_figures(std::move(clock)),
      m_figuresNote(new QLabel(&bar)) {
    m_figuresNote->setObjectName(QStringLiteral("ProgressBar1Text"));
    m_figuresNote->hide();
    m_catchUp.setSingleShot(true);
    // Single-shot, so each armed wait gives one flush; flush stops the timer when it draws sooner.
    connect(&m_catchUp, &QTimer::timeout, this, &ProgressDisplay::flush);
}

void ProgressDisplay::startRun(std::int64_t totalBytes) { m_figures.startRun(totalBytes); }

void ProgressDisplay::endRun() {
    m_figures.endRun();
    m_figuresNote->hide();
    m_figuresNote->clear();
}

void ProgressDisplay::followRunLeft(std::int64_t fileBytes,
                                    std::function<std::int64_t()> bytesAfter) {
    m_figures.followRunLeft(fileBytes, std::move(bytesAfter));
}

void ProgressDisplay::showCounter(std::int64_t bytesWritten) {
    m_figures.count(bytesWritten);
    m_values.count(bytesWritten);
    showWhenDue();
}

void ProgressDisplay::setMaximum(std::int64_t blocks) {
    m_values.setMaximum(blocks);
    // The bar only: a batch sets a maximum for every file, and the counter keeps to its frames.
    // Neither call draws anything when its figure stays as it was.
    m_bar.setRange(0, m_values.barMaximum());
    m_bar.setValue(m_values.barValue());
}

void ProgressDisplay::step() {
    if (m_values.step()) {
        showWhenDue();
    }
}

void ProgressDisplay::reset() {
    m_values.reset();
    flush();
}

void ProgressDisplay::flush() {
    m_catchUp.stop();
    if (const std::optional<std::int64_t> counter = m_values.takeCounter()) {
        m_counterText.setText(QString::number(*counter));
    }
    if (const std::optional<int> bar = m_values.takeBarValue()) {
        m_bar.setValue(*bar);
    }
    showFiguresWhenDue();
    m_frames.done();
}

void ProgressDisplay::showFiguresWhenDue() {
    const std::optional<std::string> text = m_figures.textWhenDue();
    if (!text) return;
    m_figuresNote->setText(QString::fromStdString(*text));
    m_figuresNote->adjustSize();
    // Centred vertically on the bar, and never placed above its top when the note is taller than
    // the bar.
    m_figuresNote->move(2, std::max(0, (m_bar.height() - m_figuresNote->height()) / 2));
    m_figuresNote->show();
}

void ProgressDisplay::showWhenDue() {
    if (m_catchUp.isActive()) {
        return;  // the next frame is booked already and shows the latest values
    }
    const std::int64_t wait = m_frames.untilDue();
    if (wait == 0) {
        flush();
        return;
    }
    // Rounds nanoseconds up to whole milliseconds: a wait of 1 ns arms 1 ms, so the timer never
    // fires before the frame is due.
    m_catchUp.start(static_cast<int>((wait + 999'999) / 1'000'000));
}

void EventPump::pump() {
    if (!m_pumps.due()) return;
    // Events that arrive between due pumps stay queued for a later call.
    QCoreApplication::processEvents();
    m_pumps.done();
}

}  // namespace gui
