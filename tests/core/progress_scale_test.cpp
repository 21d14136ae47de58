// The progress bar's scale: any block count of a 64-bit file moves the bar in proportion.
#include "core/run/progress_scale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "core/run/progress_values.h"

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

TEST(ProgressScale, TheFirstPositionPastAValueIsWhereTheBarFirstShowsMore) {
    // Runs of every kind of scale: one block a step, a few blocks a step, uneven steps, and the
    // blocks of the largest file, whose steps the double's rounding decides.
    for (const std::int64_t blocks :
         {std::int64_t{1}, std::int64_t{9999}, std::int64_t{10000}, std::int64_t{10001},
          std::int64_t{30007}, std::int64_t{1} << 20, (std::int64_t{1} << 53) + 3,
          std::numeric_limits<std::int64_t>::max()}) {
        SCOPED_TRACE(std::to_string(blocks) + " blocks");
        const int maximum = core::barMaximumFor(blocks);
        for (const int value : {0, 1, 2, maximum / 3, maximum / 2, maximum - 2, maximum - 1}) {
            if (value < 0 || value >= maximum) continue;
            SCOPED_TRACE("value " + std::to_string(value));
            const std::int64_t past = core::firstPositionPast(value, blocks);
            EXPECT_GT(core::barValueFor(past, blocks), value);
            EXPECT_LE(core::barValueFor(past - 1, blocks), value);
        }
        EXPECT_EQ(core::firstPositionPast(maximum, blocks),
                  std::numeric_limits<std::int64_t>::max());
    }
}

TEST(ProgressValues, EveryStepShowsTheBarsValueAtThatPositionAndSaysWhenItChanged) {
    for (const std::int64_t blocks : {std::int64_t{0}, std::int64_t{7}, std::int64_t{10000},
                                      std::int64_t{10001}, std::int64_t{123457}}) {
        SCOPED_TRACE(std::to_string(blocks) + " blocks");
        core::ProgressValues values;
        values.setMaximum(blocks);
        int changes = 0;
        int shown = values.barValue();
        // A few steps past the end, as a file that grows past its size does.
        for (std::int64_t position = 1; position <= blocks + 3; ++position) {
            const bool waiting = values.step();
            const int expected = core::barValueFor(position, blocks);
            ASSERT_EQ(values.barValue(), expected) << "at " << position;
            ASSERT_EQ(waiting, expected != shown) << "at " << position;
            if (const std::optional<int> taken = values.takeBarValue()) {
                shown = *taken;
                ++changes;
            }
        }
        EXPECT_EQ(changes, core::barMaximumFor(blocks) - (blocks == 0 ? 1 : 0));
        // Back to 0, then along again from there.
        values.reset();
        EXPECT_EQ(values.takeBarValue(), std::optional<int>(0));
        values.step();
        EXPECT_EQ(values.barValue(), core::barValueFor(1, blocks));
    }
}

}  // namespace
