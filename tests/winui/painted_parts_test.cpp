// What the window for Windows paints itself: Panel2's gradient under its labels and boxes, the
// red STOP, and the status bar whose "Progress" fits its panel. The window paints into a bitmap
// of the test's, as on the screen.
// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

#include "core/forms/mount_gradient.h"
#include "core/forms/window_places.h"
#include "tests/winui/form_driver.h"
#include "tests/winui/printed_window.h"
#include "winui/flat_group_box.h"
#include "winui/stop_button.h"

namespace core {
void PrintTo(const Rgb& colour, std::ostream* out) {
    *out << "rgb(" << int{colour.red} << ", " << int{colour.green} << ", " << int{colour.blue}
         << ")";
}
}  // namespace core

namespace winui_test {
namespace {

class PaintedPartsTest : public FormTest {
protected:
    // Panel2's place in the window's client area, in its pixels.
    RECT panel() const {
        for (const core::ControlPlace& each : core::kControlPlaces) {
            if (each.form != core::CaptionForm::Main || std::strcmp(each.control, "Panel2") != 0)
                continue;
            const int dpi = form->dpi();
            const int left = MulDiv(each.left, dpi, 96);
            const int top = MulDiv(each.top, dpi, 96);
            return {left, top, left + MulDiv(each.width, dpi, 96),
                    top + MulDiv(each.height, dpi, 96)};
        }
        return {};
    }
    core::MountGradient gradient() const {
        const RECT area = panel();
        return core::MountGradient(area.right - area.left, area.bottom - area.top);
    }
    // A control's place in the window's client area.
    RECT placeOf(const char* name) const {
        RECT place{};
        GetWindowRect(control(name), &place);
        MapWindowPoints(nullptr, form->handle(), reinterpret_cast<POINT*>(&place), 2);
        return place;
    }
};

TEST_F(PaintedPartsTest, Panel2IsTheMountGradientAndTheButtonFaceIsAroundIt) {
    const RECT area = panel();
    ASSERT_FALSE(IsRectEmpty(&area));
    const int width = area.right - area.left, height = area.bottom - area.top;
    const core::MountGradient panel2 = gradient();
    const PrintedWindow window(form->handle());
    // Windows makes no window larger than its screen allows (Wine's null driver has one of
    // 1024 x 768, which the window at 144 DPI is wider than): the panel's right part is cut off.
    if (window.width() < area.right || window.height() < area.bottom)
        GTEST_SKIP() << "the screen is too small for the window at " << form->dpi() << " DPI";
    const struct {
        const char* what;
        int x, y;  // in the panel
    } points[] = {
        {"the top left corner", 0, 0},
        {"the middle", width / 2, height / 2},
        {"a quarter down", width / 2, height / 4},
        {"the ring under it", width / 2, height / 4 + 1},
        {"the right edge", width - 1, height / 2},
        {"near the left edge", 5, height / 2},
        {"the bottom right corner", width - 1, height - 1},
    };
    for (const auto& point : points) {
        SCOPED_TRACE(point.what);
        EXPECT_EQ(window.at(area.left + point.x, area.top + point.y),
                  panel2.colorAt(point.x, point.y));
    }
    EXPECT_EQ(window.at(area.left + 10, area.bottom + 5), rgbOf(GetSysColor(COLOR_BTNFACE)))
        << "under the panel, where the list lies";
}

TEST_F(PaintedPartsTest, LabelsAndBoxesShowTheGradientThroughWithBlackCaptions) {
    const RECT area = panel();
    const core::MountGradient panel2 = gradient();
    for (const char* name :
         {"Label1", "Label5", "ArchiveCB", "SystemCB", "FlatRadioButton3", "OverWriteCB"}) {
        SCOPED_TRACE(name);
        const RECT place = placeOf(name);
        const PrintedWindow printed(control(name));
        ASSERT_GT(printed.width(), 0);
        // Its last pixel lies past its caption, on its ground.
        const int x = printed.width() - 1, y = printed.height() - 1;
        EXPECT_EQ(printed.at(x, y),
                  panel2.colorAt(place.left + x - area.left, place.top + y - area.top));
        EXPECT_LT(printed.darkest(), 60) << "the caption is black on the light gradient";
    }

    // A field drawn as a label (an edit that is off) keeps the system's ground.
    EnableWindow(control("FlatEdit2"), FALSE);
    const RECT place = placeOf("FlatEdit2");
    const PrintedWindow edit(control("FlatEdit2"));
    const int x = edit.width() / 2, y = edit.height() / 2;
    EXPECT_NE(edit.at(x, y), panel2.colorAt(place.left + x - area.left, place.top + y - area.top));
}

TEST_F(PaintedPartsTest, TheGroupBoxesHaveAFlatFrameOfTheirColourAndTheirTitleOnTheGradient) {
    const RECT area = panel();
    const core::MountGradient panel2 = gradient();
    const struct {
        const char* name;
        COLORREF frame;
    } boxes[] = {{"FlatGroupBox2", winui::kGroupBoxFrame},
                 {"FlatGroupBox1", winui::kAttributesGroupBoxFrame}};
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.name);
        const RECT place = placeOf(box.name);
        const PrintedWindow printed(control(box.name));
        const int right = printed.width() - 1, bottom = printed.height() - 1;
        ASSERT_GT(right, 0);
        for (const POINT edge : {POINT{0, bottom / 2}, POINT{right, bottom / 2},
                                 POINT{right / 2, bottom}, POINT{right - 2, bottom}})
            EXPECT_EQ(printed.at(edge.x, edge.y), rgbOf(box.frame)) << edge.x << ", " << edge.y;
        // Inside the frame the box paints nothing: the panel shows through.
        EXPECT_EQ(printed.at(right / 2, bottom / 2), PrintedWindow::kUnpainted);
        // The title lies on the gradient, in black, over the frame's top line.
        const RECT title{MulDiv(8, form->dpi(), 96), 0, right / 2, MulDiv(12, form->dpi(), 96)};
        EXPECT_LT(printed.darkest(title), 60);
        const int x = title.left + 1, y = 1;
        EXPECT_EQ(printed.at(x, y),
                  panel2.colorAt(place.left + x - area.left, place.top + y - area.top));
    }
}

TEST_F(PaintedPartsTest, StopIsBoldRedTahomaAndPaleWhileItIsOff) {
    HWND stop = control("JvXPButton3");
    LOGFONTW font{};
    ASSERT_TRUE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(stop, WM_GETFONT, 0, 0)),
                           sizeof(font), &font));
    EXPECT_STREQ(font.lfFaceName, L"Tahoma");
    EXPECT_EQ(font.lfHeight, -MulDiv(15, form->dpi(), 96));
    EXPECT_EQ(font.lfWeight, FW_BOLD);

    const core::Rgb red = rgbOf(winui::kStopCaption), pale = rgbOf(winui::kStopCaptionDisabled);
    ASSERT_FALSE(enabled("JvXPButton3")) << "STOP is off between runs";
    const PrintedWindow off(stop);
    EXPECT_GT(off.count(pale), 10);
    EXPECT_EQ(off.count(red), 0);
    EXPECT_EQ(off.count(PrintedWindow::kUnpainted), 0) << "the button's face is drawn whole";

    EnableWindow(stop, TRUE);
    const PrintedWindow on(stop);
    EXPECT_GT(on.count(red), 10);
    EXPECT_EQ(on.count(pale), 0);
}

TEST_F(PaintedPartsTest, TheStatusBarHasProgressWholeInPanel0AndTheBarInPanel1) {
    HWND status = control("StatusBar1");
    EXPECT_EQ(SendMessageW(status, SB_GETPARTS, 0, 0), 2);
    EXPECT_EQ(statusPanel(0), "Progress");
    RECT part0{}, part1{};
    SendMessageW(status, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&part0));
    SendMessageW(status, SB_GETRECT, 1, reinterpret_cast<LPARAM>(&part1));

    // The status bar writes a panel's text inside an edge of a pixel each side and three pixels
    // of margin before it.
    HDC context = GetDC(status);
    HGDIOBJ before =
        SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(status, WM_GETFONT, 0, 0)));
    SIZE progress{};
    GetTextExtentPoint32W(context, L"Progress", 8, &progress);
    SelectObject(context, before);
    ReleaseDC(status, context);
    EXPECT_LE(progress.cx + 5, part0.right - part0.left) << "Progress is cut off";

    RECT bar{};
    GetWindowRect(control("ProgressBar1"), &bar);
    MapWindowPoints(nullptr, status, reinterpret_cast<POINT*>(&bar), 2);
    EXPECT_EQ(bar.left, part1.left);
    EXPECT_EQ(bar.top, part1.top);
    EXPECT_EQ(bar.bottom, part1.bottom);
    EXPECT_EQ(bar.right, part1.right - MulDiv(15, form->dpi(), 96));
}

}  // namespace
}  // namespace winui_test
