#include "ui/stop_signal_watch.h"

#include "platform/process_signals.h"
#include "ui/main_window.h"

namespace gui {
namespace {

// Often enough that a run stops within a moment of the signal; the timer also fires inside a
// run's own event processing, so no writer hook is needed.
constexpr int kCheckIntervalMs = 100;

}  // namespace

StopSignalWatch::StopSignalWatch(TForm1& window) : m_window(window) {
    platform::catchStopSignals();
    connect(&m_timer, &QTimer::timeout, this, &StopSignalWatch::check);
    m_timer.start(kCheckIntervalMs);
}

void StopSignalWatch::check() {
    if (!platform::stopSignalArrived()) return;
    m_timer.stop();
    m_window.stopAndClose();
}

}  // namespace gui
