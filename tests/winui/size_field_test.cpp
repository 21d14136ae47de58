// The size field FlatSpinEditInteger1 of the window for Windows: a 64-bit number in an EDIT whose
// up-down and arrow keys step it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <limits>
#include <string>

#include "core/common/size_field_text.h"
#include "tests/winui/form_driver.h"

namespace winui_test {
namespace {

// The largest value the field holds: stepping up stops here and one more typed digit is refused.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

using SizeFieldTest = FormTest;

TEST_F(SizeFieldTest, TypedTextTurnsNegativeAndEmptyIntoZeroAndKeeps64BitValues) {
    const struct {
        const char* typed;  // replaces the field's text as a paste would
        const char* shown;
        std::int64_t amount;
    } cases[] = {
        {"42", "42", 42},
        {"-5", "0", 0},
        {"", "0", 0},
        {"-", "-", 0},  // waits for digits; reads 0 meanwhile
        {"007", "7", 7},
        {"9223372036854775807", "9223372036854775807", kMax},
        {"-9223372036854775808", "0", 0},
        {"4294967296", "4294967296", std::int64_t{1} << 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Starting from 7 each time means a refused text would leave 7, so matching shown proves
        // the typed text was taken or changed, as 007 becomes 7 and -5 becomes 0.
        setText("FlatSpinEditInteger1", "7");
        setText("FlatSpinEditInteger1", c.typed);
        EXPECT_EQ(textOf("FlatSpinEditInteger1"), c.shown);
        EXPECT_EQ(form->state().RequestedAmount, c.amount);
    }
}

TEST_F(SizeFieldTest, TextThatIsNoNumberOrBeyond64BitsIsRefusedAndTheNumberKept) {
    // A letter, one past the int64 maximum, a minus inside the digits and a plus sign are all
    // refused, though a lone minus is kept.
    for (const char* typed : {"12a", "9223372036854775808", "1-2", "+3"}) {
        SCOPED_TRACE(typed);
        // Resetting to 12 each time lets the kept text and amount show the refusal.
        setText("FlatSpinEditInteger1", "12");
        setText("FlatSpinEditInteger1", typed);
        EXPECT_EQ(textOf("FlatSpinEditInteger1"), "12");
        EXPECT_EQ(form->state().RequestedAmount, 12);
    }
}

TEST_F(SizeFieldTest, TheUpDownAndTheArrowKeysStepBeyond32BitsAndStopAtTheEnds) {
    HWND edit = control("FlatSpinEditInteger1");
    HWND upDown = form->sizeField().upDown();
    ASSERT_TRUE(upDown);
    RECT arrows{};
    GetClientRect(upDown, &arrows);
    // A click on the up-down's upper or lower half.
    const auto clickArrow = [&](bool up) {
        // The centre column at a quarter and at three quarters of the height lies inside the upper
        // and the lower arrow; the client point goes in the LPARAM.
        const LPARAM at =
            MAKELPARAM(arrows.right / 2, up ? arrows.bottom / 4 : arrows.bottom * 3 / 4);
        // Both are sent, not posted, so the up-down handles the press before the expectation that
        // follows.
        SendMessageW(upDown, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(upDown, WM_LBUTTONUP, 0, at);
    };
    const auto key = [&](WPARAM which) { SendMessageW(edit, WM_KEYDOWN, which, 0); };

    // 4294967295 is the largest unsigned 32-bit number; one step up must reach 4294967296, which a
    // 32-bit range could not hold.
    setText("FlatSpinEditInteger1", "4294967295");
    clickArrow(true);
    EXPECT_EQ(form->state().RequestedAmount, 4294967296);
    key(VK_UP);
    EXPECT_EQ(textOf("FlatSpinEditInteger1"), "4294967297");
    // One arrow click and one key down undo the two steps up: 4294967297 - 2 = 4294967295.
    clickArrow(false);
    key(VK_DOWN);
    EXPECT_EQ(form->state().RequestedAmount, 4294967295);

    setText("FlatSpinEditInteger1", "9223372036854775806");
    // 9223372036854775806 + 10 would overflow int64; the field stops at kMax instead.
    key(VK_PRIOR);  // ten up, but the range ends first
    EXPECT_EQ(form->state().RequestedAmount, kMax);
    // Another step up at the top leaves kMax unchanged.
    clickArrow(true);
    EXPECT_EQ(textOf("FlatSpinEditInteger1"), "9223372036854775807");

    setText("FlatSpinEditInteger1", "1");
    // From 1 the first step reaches 0 and the second stays there: the field goes no lower.
    key(VK_DOWN);
    key(VK_DOWN);
    EXPECT_EQ(textOf("FlatSpinEditInteger1"), "0");
    EXPECT_EQ(form->state().RequestedAmount, 0);
}

}  // namespace
}  // namespace winui_test
