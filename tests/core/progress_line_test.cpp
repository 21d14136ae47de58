/*
 * Checks how the one-line progress text shrinks to fit a width. The fixture drives a RunSpeed on a
 * fake clock to a known state; each case then asks progressTextWithin for a width and expects
 * whole parts to drop in turn: the byte counts, then the speed, then the time left, until only the
 * percentage remains, cut from its end. Before a second has passed there is no speed yet, so only
 * the counts can drop.
 */
#include "core/run/progress_line.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kSecond = 1'000'000'000;
constexpr std::int64_t kMiB = 1024 * 1024;

// A run of 100 MiB, 35 MiB of it written at 5 MiB/s (so 13 s are left), on a fake clock.
class ProgressLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        speed.start(100 * kMiB);
        // Seventy ticks of a tenth of a second, each adding half a MiB, give 35 MiB in 7 s at 5
        // MiB/s, leaving 65 / 5 = 13 s.
        for (int tick = 1; tick <= 70; ++tick) {
            now += kSecond / 10;
            speed.update(tick * kMiB / 2);
            speed.sample();
        }
    }

    std::int64_t now = 0;
    core::RunSpeed speed{[this] { return now; }};
};

TEST_F(ProgressLineTest, TheLineGivesWayPartByPartToTheWidth) {
    const std::string whole = "35% 36700160 of 104857600 bytes, 5.0 MiB/s, 0:13 left";
    ASSERT_EQ(core::progressText(speed), whole);
    const struct {
        std::size_t width;
        std::string line;
    } cases[] = {
        {200, whole},
        {whole.size(), whole},
        {whole.size() - 1, "35%, 5.0 MiB/s, 0:13 left"},
        {25, "35%, 5.0 MiB/s, 0:13 left"},
        {24, "35%, 0:13 left"},
        {14, "35%, 0:13 left"},
        {13, "35%"},
        {3, "35%"},
        {2, "35"},
        {0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(core::progressTextWithin(speed, c.width), c.line);
    }
}

TEST_F(ProgressLineTest, BeforeTheFirstSecondOnlyTheCountsCanGiveWay) {
    speed.start(100 * kMiB);
    speed.update(kMiB);
    EXPECT_EQ(core::progressTextWithin(speed, 40), "1% 1048576 of 104857600 bytes");
    EXPECT_EQ(core::progressTextWithin(speed, 20), "1%");
}

}  // namespace
