/*
 * Running's constructor and destructor raise and lower the count of live handlers; closeAsked
 * holds a close while any run, takeDueClose releases it once none do, and note prefers the
 * held-close text.
 */
#include "core/run_control.h"

#include <utility>

#include "core/creation_texts.h"

namespace core {

RunControl::Running::Running(RunControl& control) : m_control(control) {
    ++m_control.m_running;
    m_control.m_stopNote = {};
}

RunControl::Running::~Running() { --m_control.m_running; }

bool RunControl::closeAsked() {
    if (!commandRunning()) return true;
    m_closeHeld = true;
    return false;
}

bool RunControl::takeDueClose() {
    if (commandRunning() || !m_closeHeld) return false;
    m_closeHeld = false;
    return true;
}

bool RunControl::stopSignalArrived() {
    // Only the first signal counts, and the flag is set even when no run is under way.
    if (m_stopSignalled) return false;
    m_stopSignalled = true;
    return commandRunning();
}

void RunControl::runStopped(std::string text, std::string path) {
    m_stopNote = {std::move(text), std::move(path)};
}

RunNote RunControl::note() const {
    if (m_closeHeld) return {closeWaitsForRunText(), {}};
    return m_stopNote;
}

}  // namespace core
