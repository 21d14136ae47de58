#include "ui/progress_display.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <algorithm>
#include <utility>

#include "ui/progress_scale.h"

namespace gui {

namespace {

constexpr qint64 kPumpIntervalNanoseconds = 1'000'000;
// The speed and time left change their text at most four times a second, so it can be read.
constexpr qint64 kSpeedTextIntervalNanoseconds = 250'000'000;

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

ProgressDisplay::ProgressDisplay(QLabel& counter, QProgressBar& bar, core::MonotonicClock clock,
                                 QObject* parent)
    : QObject(parent),
      m_counterText(counter),
      m_bar(bar),
      m_frameNanoseconds(frameNanosecondsOfScreen()),
      m_speed(std::move(clock)),
      m_figuresNote(new QLabel(&bar)) {
    m_figuresNote->setObjectName(QStringLiteral("ProgressBar1Text"));
    m_figuresNote->hide();
    m_catchUp.setSingleShot(true);
    connect(&m_catchUp, &QTimer::timeout, this, &ProgressDisplay::flush);
}

void ProgressDisplay::startRun(std::int64_t totalBytes) {
    m_speed.start(totalBytes);
    m_runShown = true;
    m_sinceSpeedText.start();
}

void ProgressDisplay::endRun() {
    m_runShown = false;
    m_bytesAfterFile = nullptr;
    m_figuresNote->hide();
    m_figuresNote->clear();
}

void ProgressDisplay::followRunLeft(std::int64_t fileBytes,
                                    std::function<std::int64_t()> bytesAfter) {
    const bool firstFile = !m_bytesAfterFile;
    m_bytesAfterFile = std::move(bytesAfter);
    if (!m_bytesAfterFile) return;
    // Counting the rows after the file is a pass over the list: made for the first file and then
    // whenever the figures are drawn. In between each file takes its own bytes off, so that a
    // batch of many small files costs no pass per file.
    m_bytesAfter =
        firstFile ? m_bytesAfterFile() : std::max<std::int64_t>(0, m_bytesAfter - fileBytes);
    m_speed.startFile(fileBytes, m_bytesAfter);
}

void ProgressDisplay::showCounter(std::int64_t bytesWritten) {
    m_speed.update(bytesWritten);
    m_counterValue = bytesWritten;
    m_counterWaiting = true;
    showWhenDue();
}

void ProgressDisplay::setMaximum(std::int64_t blocks) {
    m_blocks = std::max<std::int64_t>(blocks, 0);
    // A new maximum keeps the position, cut to it: a batch resets the bar only at its end.
    m_position = std::min(m_position, m_blocks);
    m_barValue = barValueFor(m_position, m_blocks);
    // The bar only: a batch sets a maximum for every file, and the counter keeps to its frames.
    // Neither call draws anything when its figure stays as it was.
    m_bar.setRange(0, barMaximumFor(m_blocks));
    m_bar.setValue(m_barValue);
    m_barWaiting = false;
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
        m_counterText.setText(QString::number(m_counterValue));
        m_counterWaiting = false;
    }
    if (m_barWaiting) {
        m_bar.setValue(m_barValue);
        m_barWaiting = false;
    }
    showSpeedWhenDue();
    m_sinceFrame.start();
}

void ProgressDisplay::showSpeedWhenDue() {
    if (!m_runShown) {
        return;
    }
    m_speed.sample();
    if (m_sinceSpeedText.nsecsElapsed() < kSpeedTextIntervalNanoseconds) {
        return;
    }
    m_sinceSpeedText.start();
    // Rows removed since the file began no longer count.
    if (m_bytesAfterFile) {
        m_bytesAfter = m_bytesAfterFile();
        m_speed.setBytesAfterFile(m_bytesAfter);
    }
    const std::string figures = core::speedAndTimeLeftText(m_speed);
    if (figures.empty()) {
        return;
    }
    // The whole run's share, not the bar's: in a batch the bar goes on from the previous file.
    m_figuresNote->setText(QString::number(core::percentDone(m_speed)) + QStringLiteral("%   ") +
                           QString::fromStdString(figures));
    m_figuresNote->adjustSize();
    m_figuresNote->move(2, std::max(0, (m_bar.height() - m_figuresNote->height()) / 2));
    m_figuresNote->show();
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

}  // namespace gui
