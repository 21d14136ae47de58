#include "core/run/run_speed.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kSecond = 1'000'000'000;
constexpr std::int64_t kMiB = 1024 * 1024;

// A run fed with a fake clock: advance() moves time and writes at the given pace, sampling
// ten times a second as the front ends do.
class RunSpeedTest : public ::testing::Test {
protected:
    void advance(double seconds, std::int64_t bytesPerSecond) {
        for (int tick = 0; tick < static_cast<int>(seconds * 10 + 0.5); ++tick) {
            now += kSecond / 10;
            fileBytes += bytesPerSecond / 10;
            speed.update(fileBytes);
            speed.sample();
        }
    }

    std::int64_t now = 5 * kSecond;
    std::int64_t fileBytes = 0;
    core::RunSpeed speed{[this] { return now; }};
};

TEST_F(RunSpeedTest, FiguresComeAfterTheFirstSecondAndFollowTheRecentPace) {
    speed.start(100 * kMiB);
    advance(0.9, 10 * kMiB);
    EXPECT_FALSE(speed.bytesPerSecond());
    EXPECT_FALSE(speed.secondsLeft());
    EXPECT_EQ(core::speedAndTimeLeftText(speed), "");
    EXPECT_EQ(core::progressText(speed), "9% 9437184 of 104857600 bytes");

    advance(1.1, 10 * kMiB);
    ASSERT_TRUE(speed.bytesPerSecond());
    EXPECT_DOUBLE_EQ(*speed.bytesPerSecond(), 10.0 * kMiB);
    EXPECT_DOUBLE_EQ(*speed.secondsLeft(), 8.0);
    EXPECT_EQ(core::speedAndTimeLeftText(speed), "10.0 MiB/s, 0:08 left");

    // The page cache fills and the pace drops: after the three-second window only the new pace
    // counts, and the time left with it.
    advance(3.0, 5 * kMiB);
    EXPECT_DOUBLE_EQ(*speed.bytesPerSecond(), 5.0 * kMiB);
    EXPECT_DOUBLE_EQ(*speed.secondsLeft(), 13.0);
    EXPECT_EQ(core::progressText(speed), "35% 36700160 of 104857600 bytes, 5.0 MiB/s, 0:13 left");

    // A stalled drive: no new bytes, the speed falls to nothing and no time left is claimed.
    advance(3.0, 0);
    EXPECT_DOUBLE_EQ(*speed.bytesPerSecond(), 0.0);
    EXPECT_FALSE(speed.secondsLeft());
    EXPECT_EQ(core::speedAndTimeLeftText(speed), "0.0 MiB/s");
}

TEST_F(RunSpeedTest, TheSpeedSpansTheLastThreeSecondsWhileThePaceChanges) {
    // Two seconds at 10 MiB/s, then 5 MiB/s: while the window still holds older samples the
    // speed is the bytes of the last three seconds over three seconds, not of fewer.
    speed.start(100 * kMiB);
    advance(2.0, 10 * kMiB);
    const struct {
        double bytesInWindow;  // MiB written in the three seconds before now
        double secondsLeft;
    } steps[] = {{25, 9.0}, {20, 10.5}, {15, 13.0}};
    for (const auto& step : steps) {
        advance(1.0, 5 * kMiB);
        SCOPED_TRACE(speed.secondsSinceStart());
        ASSERT_TRUE(speed.bytesPerSecond());
        EXPECT_NEAR(*speed.bytesPerSecond(), step.bytesInWindow * kMiB / 3, 1.0);
        ASSERT_TRUE(speed.secondsLeft());
        EXPECT_NEAR(*speed.secondsLeft(), step.secondsLeft, 1e-9);
    }
}

TEST_F(RunSpeedTest, ABatchCountsEveryFileTowardsItsWholeSize) {
    speed.start(30 * kMiB);
    advance(1.0, 10 * kMiB);
    // The next file's counter starts again from 0; the first one's 10 MiB stay done.
    fileBytes = 0;
    advance(1.0, 10 * kMiB);
    EXPECT_EQ(speed.bytesDone(), 20 * kMiB);
    EXPECT_DOUBLE_EQ(*speed.secondsLeft(), 1.0);
    EXPECT_EQ(core::summaryText(speed), "20971520 bytes in 2.00 s, 10.0 MiB/s");

    // A new run starts from nothing.
    speed.start(kMiB);
    EXPECT_EQ(speed.bytesDone(), 0);
    EXPECT_FALSE(speed.bytesPerSecond());
}

TEST_F(RunSpeedTest, FromTheThirdFileOnTheBatchKeepsAddingUp) {
    // Four files of 10 MiB, a second each: every file's counter starts again from 0. The next
    // file is seen from its counter going back (the command line), or told before its counter
    // starts, with the rows after it (the window's batch).
    for (const bool told : {false, true}) {
        SCOPED_TRACE(told ? "each file told" : "each file seen from its counter");
        speed.start(40 * kMiB);
        for (int file = 1; file <= 4; ++file) {
            SCOPED_TRACE(file);
            if (told) speed.startFile(10 * kMiB, (4 - file) * 10 * kMiB);
            fileBytes = 0;
            advance(0.5, 10 * kMiB);
            EXPECT_EQ(speed.bytesDone(), (file - 1) * 10 * kMiB + 5 * kMiB);
            EXPECT_EQ(speed.totalBytes(), 40 * kMiB);
            advance(0.5, 10 * kMiB);
            EXPECT_EQ(speed.bytesDone(), file * 10 * kMiB);
            EXPECT_EQ(core::percentDone(speed), file * 25);
            ASSERT_TRUE(speed.secondsLeft());
            EXPECT_NEAR(*speed.secondsLeft(), 4 - file, 1e-9);
        }
        EXPECT_EQ(core::progressText(speed),
                  "100% 41943040 of 41943040 bytes, 10.0 MiB/s, 0:00 left");
        EXPECT_EQ(core::summaryText(speed), "41943040 bytes in 4.00 s, 10.0 MiB/s");
    }
}

TEST_F(RunSpeedTest, ABatchCountsOnlyTheRowsStillToBeMadeAndNoTimeABoxWasOpen) {
    // Three files of 10 MiB, at 10 MiB/s.
    speed.start(30 * kMiB);
    speed.startFile(10 * kMiB, 20 * kMiB);
    advance(1.0, 10 * kMiB);
    EXPECT_EQ(core::percentDone(speed), 33);
    // The third row is deleted while the first file is written; a confirmation box stays open
    // for a minute meanwhile, and nothing is written.
    speed.pause();
    now += 60 * kSecond;
    speed.sample();
    speed.resume();
    speed.setBytesAfterFile(10 * kMiB);
    EXPECT_EQ(speed.totalBytes(), 20 * kMiB);
    EXPECT_EQ(core::percentDone(speed), 50);
    ASSERT_TRUE(speed.bytesPerSecond());
    EXPECT_DOUBLE_EQ(*speed.bytesPerSecond(), 10.0 * kMiB);
    EXPECT_DOUBLE_EQ(*speed.secondsLeft(), 1.0);
    EXPECT_DOUBLE_EQ(speed.secondsSinceStart(), 1.0);

    // The second file: what the first wrote stays done.
    fileBytes = 0;
    speed.startFile(10 * kMiB, 0);
    advance(0.5, 10 * kMiB);
    EXPECT_EQ(speed.bytesDone(), 15 * kMiB);
    EXPECT_EQ(core::percentDone(speed), 75);
    EXPECT_DOUBLE_EQ(*speed.secondsLeft(), 0.5);
    EXPECT_EQ(core::summaryText(speed), "15728640 bytes in 1.50 s, 10.0 MiB/s");
}

TEST(RunSpeedTexts, DurationsRoundUpAndShowHoursFromAnHourOn) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "0:00"},  {-3, "0:00"},    {0.2, "0:01"},     {59.5, "1:00"},
        {61, "1:01"}, {3599, "59:59"}, {3600, "1:00:00"}, {90061, "25:01:01"},
    };
    for (const auto& c : cases) EXPECT_EQ(core::durationText(c.seconds), c.text) << c.seconds;
}

TEST(RunSpeedTexts, AnEmptyRunIsComplete) {
    std::int64_t now = 0;
    core::RunSpeed speed([&now] { return now; });
    speed.start(0);
    EXPECT_EQ(core::progressText(speed), "100% 0 of 0 bytes");
    EXPECT_EQ(core::summaryText(speed), "0 bytes in 0.00 s, 0.0 MiB/s");
}

}  // namespace
