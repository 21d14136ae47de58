#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/run/progress_scale.h"

namespace core {

// What a window's byte counter and progress bar are to show, and which of it they have not shown
// yet: the values come with every block, a window draws them at most at its display's rate.
class ProgressValues {
public:
    void count(std::int64_t bytes) {
        m_counter = bytes;
        m_counterWaiting = true;
    }
    // A run of blocks in all: the position is kept, cut to it (a batch resets the bar only at its
    // end). The bar is to be given barMaximum() and barValue() at once.
    void setMaximum(std::int64_t blocks) {
        m_blocks = std::max<std::int64_t>(blocks, 0);
        m_position = std::min(m_position, m_blocks);
        m_barValue = barValueFor(m_position, m_blocks);
        m_nextChange = firstPositionPast(m_barValue, m_blocks);
        m_barWaiting = false;
    }
    // One block more; true when the bar has a value it has not shown. The value is worked out
    // only where it changes: this runs for every block of a run.
    bool step() {
        if (m_position < m_blocks) ++m_position;
        if (m_position >= m_nextChange) {
            m_barValue = barValueFor(m_position, m_blocks);
            m_nextChange = firstPositionPast(m_barValue, m_blocks);
            m_barWaiting = true;
        }
        return m_barWaiting;
    }
    // Back to the start: the bar is to show 0.
    void reset() {
        m_position = 0;
        m_barValue = 0;
        m_nextChange = firstPositionPast(0, m_blocks);
        m_barWaiting = true;
    }

    bool waiting() const { return m_counterWaiting || m_barWaiting; }
    // The counter's and the bar's values not shown yet, each handed over once.
    std::optional<std::int64_t> takeCounter() {
        if (!m_counterWaiting) return std::nullopt;
        m_counterWaiting = false;
        return m_counter;
    }
    std::optional<int> takeBarValue() {
        if (!m_barWaiting) return std::nullopt;
        m_barWaiting = false;
        return m_barValue;
    }

    int barMaximum() const { return barMaximumFor(m_blocks); }
    int barValue() const { return m_barValue; }
    std::int64_t position() const { return m_position; }

private:
    std::int64_t m_counter = 0;
    bool m_counterWaiting = false;
    std::int64_t m_blocks = 0;
    std::int64_t m_position = 0;
    int m_barValue = 0;
    std::int64_t m_nextChange = firstPositionPast(0, 0);  // where m_barValue is to change
    bool m_barWaiting = false;
};

}  // namespace core
