#include "core/progress_scale.h"

#include <algorithm>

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

}  // namespace core
