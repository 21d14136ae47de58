// The window for Windows as a run's progress display: the bar's int range, the run's figures on
// the bar and the notes in the status bar.
#include "winui/window_front_end.h"

// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/run/creation_texts.h"
#include "core/run/run_control.h"
#include "platform/win32/wide_text.h"
#include "tests/winui/form_driver.h"
#include "tests/winui/printed_window.h"
#include "winui/bar_note.h"

namespace winui_test {
namespace {

class WindowFrontEndTest : public FormTest {
protected:
    // A front end over the form's controls whose clock the test moves.
    winui::WindowFrontEnd frontEnd() {
        return winui::WindowFrontEnd(
            winui::RunControls{form->handle(), control("Label5"), control("ProgressBar1"),
                               control("StatusBar1"), control("FlatEdit1"), control("JvXPButton3"),
                               control("JvXPButton5"), control("JvXPButton2"),
                               control("FlatSpinEditInteger1")},
            form->runControl(), [this] { return now; });
    }
    int barPosition() const {
        return static_cast<int>(SendMessageW(control("ProgressBar1"), PBM_GETPOS, 0, 0));
    }
    int statusParts() const {
        return static_cast<int>(SendMessageW(control("StatusBar1"), SB_GETPARTS, 0, 0));
    }
    int barMaximum() const {
        return static_cast<int>(SendMessageW(control("ProgressBar1"), PBM_GETRANGE, FALSE, 0));
    }

    std::int64_t now = 1'000'000'000;
};

TEST_F(WindowFrontEndTest, ABarOfMoreBlocksThanAnIntMovesInProportion) {
    winui::WindowFrontEnd display = frontEnd();
    const std::int64_t blocks = std::int64_t{1} << 40;  // a 1 PiB run of 1 KiB blocks
    display.setProgressMaximum(blocks);
    EXPECT_EQ(barMaximum(), 10000);
    display.resetProgress();
    display.setProgressMaximum(3);
    EXPECT_EQ(barMaximum(), 3);
    display.stepProgress();
    display.stepProgress();
    now += 1'000'000'000;  // the frame of the held value is due
    display.keepResponsive();
    EXPECT_EQ(barPosition(), 2);
    display.stepProgress();
    display.stepProgress();  // beyond the end counts as the end
    display.resetProgress();
    EXPECT_EQ(barPosition(), 0);
}

TEST_F(WindowFrontEndTest, TheRunsFiguresAreDrawnOnTheBarFromItsFirstSecondUntilItsEnd) {
    winui::WindowFrontEnd display = frontEnd();
    const core::Rgb noteFrame = rgbOf(winui::BarNote::kFrame);
    display.startRun(100 << 20);
    display.setRunning(true);
    display.showCounter(0);
    EXPECT_EQ(display.figuresText(), L"");  // no speed before the first second
    EXPECT_EQ(PrintedWindow(control("ProgressBar1")).count(noteFrame), 0);
    now += 2'000'000'000;
    display.showCounter(20 << 20);
    const std::string figures = platform::win32::utf8Of(display.figuresText());
    EXPECT_NE(figures.find("20%"), std::string::npos) << figures;
    EXPECT_NE(figures.find("left"), std::string::npos) << figures;
    // On the bar, in dark text inside a frame of their own; not in a panel of their own, but
    // panel 1's text under the bar, which a screen reader reads.
    EXPECT_EQ(statusParts(), 2);
    EXPECT_EQ(statusPanel(1), figures);
    const PrintedWindow bar(control("ProgressBar1"));
    EXPECT_GT(bar.count(noteFrame), 20);
    EXPECT_LT(bar.darkest(), 60);

    // A note (here a held close) goes into a panel beside the bar, and stays when the figures go.
    const core::RunControl::Running running(form->runControl());
    ASSERT_FALSE(form->runControl().closeAsked());
    display.showStatusNote();
    EXPECT_EQ(statusParts(), 3);
    EXPECT_EQ(statusPanel(2), core::closeWaitsForRunText());
    EXPECT_GT(PrintedWindow(control("ProgressBar1")).count(noteFrame), 20);

    display.setRunning(false);
    display.endRun();
    EXPECT_EQ(display.figuresText(), L"");
    EXPECT_EQ(statusPanel(1), "");
    EXPECT_EQ(PrintedWindow(control("ProgressBar1")).count(noteFrame), 0);
    EXPECT_EQ(statusParts(), 3);
    EXPECT_EQ(statusPanel(2), core::closeWaitsForRunText());
}

}  // namespace
}  // namespace winui_test
