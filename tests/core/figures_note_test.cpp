// The note on the progress bar: what it says and how often it says something new.
#include "core/figures_note.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kMillisecond = 1'000'000;
constexpr std::int64_t kMiB = 1 << 20;

// A run of 100 MiB written at 10 MiB/s, the window redrawing every 20 ms: the times (in ms) at
// which the note got a new text, and the texts.
struct Redraws {
    std::vector<std::int64_t> at;
    std::vector<std::string> texts;
};

Redraws redrawFor(core::FiguresNote& note, std::int64_t& now, std::int64_t milliseconds) {
    Redraws seen;
    for (std::int64_t ms = 0; ms <= milliseconds; ms += 20) {
        now = ms * kMillisecond;
        note.count(ms * 10 * kMiB / 1000);
        if (const auto text = note.textWhenDue()) {
            seen.at.push_back(ms);
            seen.texts.push_back(*text);
        }
    }
    return seen;
}

TEST(FiguresNote, SaysTheShareSpeedAndTimeLeftFromTheFirstSecondAtMostFourTimesASecond) {
    std::int64_t now = 0;
    core::FiguresNote note([&now] { return now; });
    note.startRun(100 * kMiB);
    const Redraws seen = redrawFor(note, now, 3000);

    ASSERT_FALSE(seen.at.empty()) << "no figures in three seconds";
    EXPECT_GE(seen.at.front(), 1000) << "a speed before the run's first second";
    for (std::size_t i = 1; i < seen.at.size(); ++i)
        EXPECT_GE(seen.at[i] - seen.at[i - 1], 250)
            << "a new text after " << seen.at[i - 1] << " ms came at " << seen.at[i] << " ms";
    // Three redraws a second at least, once there is a speed: the note does not stand still.
    EXPECT_GE(seen.at.size(), 6u);
    for (std::size_t i = 0; i < seen.at.size(); ++i) {
        // At 10 MiB/s a run of 100 MiB is one percent done every 100 ms.
        const std::string share = std::to_string(seen.at[i] / 100) + "%   ";
        EXPECT_EQ(seen.texts[i].substr(0, share.size()), share) << seen.texts[i];
        EXPECT_TRUE(
            std::regex_match(seen.texts[i], std::regex(R"(\d+%   10\.0 MiB/s, \d+:\d\d left)")))
            << seen.texts[i];
    }

    note.endRun();
    EXPECT_FALSE(note.runShown());
    now += 10'000 * kMillisecond;
    EXPECT_FALSE(note.textWhenDue().has_value()) << "a text after the run";
}

// Counting the rows after the file is a pass over the list: made for the first file and for a new
// text, never once per file, or a batch of many small files grows with the square of its rows.
TEST(FiguresNote, ABatchCountsTheRowsLeftOnlyForTheFirstFileAndANewText) {
    std::int64_t now = 0;
    core::FiguresNote note([&now] { return now; });
    constexpr int kFiles = 2000;
    note.startRun(std::int64_t{kFiles} * 1024);
    int passes = 0;
    int texts = 0;
    for (int file = 0; file < kFiles; ++file) {
        now += kMillisecond;  // two seconds for the whole run
        note.followRunLeft(1024, [&passes, file] {
            ++passes;
            return std::int64_t{kFiles - file - 1} * 1024;
        });
        note.count(1024);
        if (note.textWhenDue()) ++texts;
    }
    note.followRunLeft(0, {});
    EXPECT_GT(texts, 0);
    EXPECT_LE(passes, 1 + 8) << "the rows were counted " << passes << " times";
}

}  // namespace
