#include "core/run/progress_scale.h"

#include <algorithm>
#include <limits>

namespace core {

int barMaximumFor(std::int64_t blocks) {
    return static_cast<int>(std::clamp<std::int64_t>(blocks, 1, kMaxBarSteps));
}

int barValueFor(std::int64_t position, std::int64_t blocks) {
    if (blocks <= 0 || position <= 0) {
        return 0;
    }
    const int maximum = barMaximumFor(blocks);
    if (position >= blocks) {
        return maximum;
    }
    if (blocks <= kMaxBarSteps) {
        return static_cast<int>(position);
    }
    // position < blocks <= 2^63, so the quotient is below 1 and the value below maximum; double
    // keeps 53 bits, more than the bar can show.
    const double share = static_cast<double>(position) / static_cast<double>(blocks);
    return std::min(maximum - 1, static_cast<int>(share * maximum));
}

std::int64_t firstPositionPast(int value, std::int64_t blocks) {
    if (blocks <= 0 || value >= barMaximumFor(blocks)) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value < 0) {
        return 0;
    }
    if (blocks <= kMaxBarSteps) {
        return value + 1;
    }
    // Where the share reaches value + 1 steps, then mended by the value's own rounding: the
    // values only grow with the position, and the last position is the bar's maximum.
    const long double share = static_cast<long double>(value + 1) / kMaxBarSteps;
    std::int64_t position =
        std::clamp<std::int64_t>(static_cast<std::int64_t>(share * blocks), 1, blocks);
    while (position > 1 && barValueFor(position - 1, blocks) > value) {
        --position;
    }
    while (barValueFor(position, blocks) <= value) {
        ++position;
    }
    return position;
}

}  // namespace core
