#include "ui/progress_display.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <algorithm>

#include "ui/progress_scale.h"

namespace ui {

namespace {

constexpr qint64 kPumpIntervalNanoseconds = 1'000'000;

qint64 frameNanosecondsOfScreen() {
    qreal rate = 60.0;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        if (screen->refreshRate() >= 1.0) {
            rate = screen->refreshRate();
        }
    }
    return static_cast<qint64>(1e9 / rate);
}

}  // namespace

ProgressDisplay::ProgressDisplay(QLabel& counter, QProgressBar& bar, QObject* parent)
    : QObject(parent),
      m_counter(counter),
      m_bar(bar),
      m_frameNanoseconds(frameNanosecondsOfScreen()) {
    m_catchUp.setSingleShot(true);
    connect(&m_catchUp, &QTimer::timeout, this, &ProgressDisplay::flush);
}

void ProgressDisplay::showCounter(std::int64_t bytesWritten) {
    m_counterValue = bytesWritten;
    m_counterWaiting = true;
    showWhenDue();
}

void ProgressDisplay::setMaximum(std::int64_t blocks) {
    m_blocks = std::max<std::int64_t>(blocks, 0);
    // A new maximum keeps the position, cut to it: a batch resets the bar only at its end.
    m_position = std::min(m_position, m_blocks);
    m_barValue = barValueFor(m_position, m_blocks);
    m_bar.setRange(0, barMaximumFor(m_blocks));
    m_barWaiting = true;
    flush();
}

void ProgressDisplay::step() {
    if (m_position < m_blocks) {
        ++m_position;
    }
    const int value = barValueFor(m_position, m_blocks);
    if (value != m_barValue) {
        m_barValue = value;
        m_barWaiting = true;
    }
    if (m_barWaiting) {
        showWhenDue();
    }
}

void ProgressDisplay::reset() {
    m_position = 0;
    m_barValue = 0;
    m_barWaiting = true;
    flush();
}

void ProgressDisplay::flush() {
    m_catchUp.stop();
    if (m_counterWaiting) {
        m_counter.setText(QString::number(m_counterValue));
        m_counterWaiting = false;
    }
    if (m_barWaiting) {
        m_bar.setValue(m_barValue);
        m_barWaiting = false;
    }
    m_sinceFrame.start();
}

void ProgressDisplay::showWhenDue() {
    if (m_catchUp.isActive()) {
        return;  // the next frame is booked already and shows the latest values
    }
    const qint64 sinceFrame = m_sinceFrame.isValid() ? m_sinceFrame.nsecsElapsed() : -1;
    if (sinceFrame < 0 || sinceFrame >= m_frameNanoseconds) {
        flush();
        return;
    }
    const qint64 left = m_frameNanoseconds - sinceFrame;
    m_catchUp.start(static_cast<int>(std::max<qint64>(1, (left + 999'999) / 1'000'000)));
}

void EventPump::pump() {
    if (m_sinceLastPump.isValid() && m_sinceLastPump.nsecsElapsed() < kPumpIntervalNanoseconds) {
        return;
    }
    QCoreApplication::processEvents();
    m_sinceLastPump.start();
}

}  // namespace ui
