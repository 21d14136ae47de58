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

#include "core/progress_scale.h"

namespace gui {

namespace {

std::int64_t frameNanosecondsOfScreen() {
    qreal rate = 60.0;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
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
    m_counterValue = bytesWritten;
    m_counterWaiting = true;
    showWhenDue();
}

void ProgressDisplay::setMaximum(std::int64_t blocks) {
    m_blocks = std::max<std::int64_t>(blocks, 0);
    // A new maximum keeps the position, cut to it: a batch resets the bar only at its end.
    m_position = std::min(m_position, m_blocks);
    m_barValue = core::barValueFor(m_position, m_blocks);
    // The bar only: a batch sets a maximum for every file, and the counter keeps to its frames.
    // Neither call draws anything when its figure stays as it was.
    m_bar.setRange(0, core::barMaximumFor(m_blocks));
    m_bar.setValue(m_barValue);
    m_barWaiting = false;
}

void ProgressDisplay::step() {
    if (m_position < m_blocks) {
        ++m_position;
    }
    const int value = core::barValueFor(m_position, m_blocks);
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
    showFiguresWhenDue();
    m_frames.done();
}

void ProgressDisplay::showFiguresWhenDue() {
    const std::optional<std::string> text = m_figures.textWhenDue();
    if (!text) return;
    m_figuresNote->setText(QString::fromStdString(*text));
    m_figuresNote->adjustSize();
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
    m_catchUp.start(static_cast<int>((wait + 999'999) / 1'000'000));
}

void EventPump::pump() {
    if (!m_pumps.due()) return;
    QCoreApplication::processEvents();
    m_pumps.done();
}

}  // namespace gui
