// The run's clock, which the speed and the time left are measured on, stands still while the
// user looks at a box of the run or at the Disk Info dialog opened during it: nothing is written
// meanwhile, and that time would make the speed look lower and the time left longer.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "core/common/kept_texts.h"
#include "core/common/notice.h"
#include "tests/winui/form_driver.h"
#include "winui/disk_info_form.h"

namespace winui_test {
namespace {

class RunClockTest : public FormTest {
protected:
    bool clockHeld() const { return form->frontEnd().speed().paused(); }
    double runSeconds() const { return form->frontEnd().speed().secondsSinceStart(); }
};

TEST_F(RunClockTest, TheDiskInfoDialogOpenedDuringARunHoldsTheRunsClock) {
    const std::string path = file("held.bin");
    setText("FlatEdit2", path);
    setText("FlatSpinEditInteger1", "4");
    click("FlatRadioButton2");  // 4 MiB in 1 KiB blocks: the run outlasts the clicks below
    winui::TForm2* dialog = form->diskInfoForm();
    ASSERT_TRUE(dialog);
    bool heldWhileOpen = false, heldAfter = true, ran = false;
    double secondsBefore = -1, secondsAfter = -2;
    duringRun([&] {
        ran = !enabled("JvXPButton5");
        // Taken by the dialog's own loop, once it shows.
        duringRun([&] {
            heldWhileOpen = clockHeld();
            secondsBefore = runSeconds();
            Sleep(100);
            secondsAfter = runSeconds();
            PostMessageW(dialog->control("FlatButton2"), BM_CLICK, 0, 0);
        });
        const ShowingDeadline deadline(dialog->handle());
        click("FlatSpeedButton3");
        heldAfter = clockHeld();
    });

    click("JvXPButton5");

    EXPECT_TRUE(ran) << "the dialog opened after the run";
    EXPECT_TRUE(heldWhileOpen);
    EXPECT_EQ(secondsBefore, secondsAfter);
    EXPECT_FALSE(heldAfter);
    EXPECT_EQ(fileSize(path), 4 << 20);
    EXPECT_TRUE(idle());
}

// A box of the run itself: Create File over a file OverWrite File keeps.
TEST_F(RunClockTest, ABoxOfTheRunHoldsItsClockWhileItIsUp) {
    const std::string path = file("kept.txt");
    setText("FlatEdit2", path);
    setText("FlatSpinEditInteger1", "3");
    click("FlatRadioButton4");
    click("JvXPButton5");
    ASSERT_EQ(fileSize(path), 3);
    setChecked("OverWriteCB", false);
    bool heldWhileShown = false;
    recorded->whileShown = [&] { heldWhileShown = clockHeld(); };

    click("JvXPButton5");

    ASSERT_EQ(shown->size(), 1u);
    EXPECT_EQ(shown->front().text, core::kFileExistsText);
    EXPECT_TRUE(heldWhileShown);
    EXPECT_FALSE(clockHeld());
}

// Every kind of message a run hands its window holds the clock, the batch's questions and its
// list of rows not made included.
TEST_F(RunClockTest, EveryKindOfTheRunsMessagesHoldsItsClock) {
    const core::Notice notice(core::NoticeKind::Other, core::MessageType::Error, "refused",
                              file("x.bin"), 1);
    const struct {
        const char* what;
        std::function<void(core::UserMessages&)> ask;
    } cases[] = {
        {"show",
         [](core::UserMessages& m) {
             m.show(core::MessageType::Warning, core::MessageButtons::Ok, "box");
         }},
        {"tell", [&](core::UserMessages& m) { m.tell(notice); }},
        {"askAboutRepeat",
         [](core::UserMessages& m) { m.askAboutRepeat(core::MessageType::Error, "again", "go?"); }},
        {"askAboutRepeatOf", [&](core::UserMessages& m) { m.askAboutRepeatOf(notice, "go?"); }},
        {"tellRowsNotMade",
         [&](core::UserMessages& m) { m.tellRowsNotMade("not made", {notice}); }},
        {"showWithDetails",
         [](core::UserMessages& m) {
             m.showWithDetails(core::MessageType::Warning, "text", "details");
         }},
    };
    form->frontEnd().startRun(1 << 20);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<bool> held;
        recorded->whileShown = [&] { held.push_back(clockHeld()); };
        c.ask(form->commandContext().messages);
        EXPECT_EQ(held, std::vector<bool>{true});
        EXPECT_FALSE(clockHeld());
    }
    form->frontEnd().endRun();
}

}  // namespace
}  // namespace winui_test
