/*
 * Polls on a timer for a stop signal caught by the platform layer, then stops the timer and asks
 * the window to stop and close.
 */
#include "ui/stop_signal_watch.h"

#include "core/run_control.h"
#include "platform/process_signals.h"
#include "ui/main_window.h"

namespace gui {

StopSignalWatch::StopSignalWatch(TForm1& window) : m_window(window) {
    platform::catchStopSignals();
    connect(&m_timer, &QTimer::timeout, this, &StopSignalWatch::check);
    m_timer.start(core::kStopSignalCheckMilliseconds);
}

void StopSignalWatch::check() {
    if (!platform::stopSignalArrived()) return;
    // Stopped first, so a later tick cannot call stopAndClose again.
    m_timer.stop();
    m_window.stopAndClose();
}

}  // namespace gui
