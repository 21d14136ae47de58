#pragma once

#include <cstdint>
#include <utility>

#include "core/run_speed.h"

namespace core {

// Something done at most once an interval (a redraw, a pass over the window's events, a new
// text): says when it is due, and is told when it was done.
class RateLimit {
public:
    explicit RateLimit(std::int64_t intervalNanoseconds,
                       MonotonicClock clock = steadyClockNanoseconds)
        : m_interval(intervalNanoseconds), m_clock(std::move(clock)) {}

    // Nanoseconds until it may be done again; 0 when it may be done now (also before the first
    // time).
    std::int64_t untilDue() const {
        if (!m_doneOnce) return 0;
        const std::int64_t since = m_clock() - m_doneAt;
        return since >= m_interval ? 0 : m_interval - since;
    }
    bool due() const { return untilDue() == 0; }
    // It was done now.
    void done() {
        m_doneAt = m_clock();
        m_doneOnce = true;
    }
    // As before the first time: due at once.
    void forget() { m_doneOnce = false; }
    std::int64_t interval() const { return m_interval; }

private:
    std::int64_t m_interval;
    MonotonicClock m_clock;
    std::int64_t m_doneAt = 0;
    bool m_doneOnce = false;
};

}  // namespace core
