// The progress bar's scale: any block count of a 64-bit file moves the bar in proportion.
#include "core/progress_scale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(ProgressScale, LongRunsMoveTheBarInProportionAndFillItOnlyAtTheEnd) {
    constexpr std::int64_t kHuge = std::int64_t{1} << 53;  // blocks of the largest 64-bit file
    const struct {
        std::int64_t position, blocks;
        int maximum, value;
    } cases[] = {
        {0, 0, 1, 0},
        {3, 5, 5, 3},
        {7, 5, 5, 5},
        {10000, 10000, 10000, 10000},
        {std::int64_t{1} << 30, std::int64_t{1} << 31, core::kMaxBarSteps, core::kMaxBarSteps / 2},
        {kHuge / 4, kHuge, core::kMaxBarSteps, core::kMaxBarSteps / 4},
        {kHuge - 1, kHuge, core::kMaxBarSteps, core::kMaxBarSteps - 1},
        {kHuge, kHuge, core::kMaxBarSteps, core::kMaxBarSteps},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + " of " + std::to_string(c.blocks));
        EXPECT_EQ(core::barMaximumFor(c.blocks), c.maximum);
        EXPECT_EQ(core::barValueFor(c.position, c.blocks), c.value);
    }
}

}  // namespace
