// A window moved to a monitor of another DPI (WM_DPICHANGED) lays itself out as a window made at
// that DPI: the measure of every step is a form made there, compared part by part.
#include "winui/main_form.h"

// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/winui/form_driver.h"
#include "tests/winui/printed_window.h"
#include "winui/banner_panel.h"
#include "winui/disk_info_form.h"
#include "winui/form1_controls.h"
#include "winui/form2_controls.h"

namespace winui_test {
namespace {

// What one part of a window measures, as text, so that a difference names the part and shows both.
using Measures = std::vector<std::pair<std::string, std::string>>;

std::string rectText(const RECT& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
           std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top);
}

// A window's place in its parent's client area (a top-level window's: its client area's size).
RECT placeInParent(HWND window) {
    RECT place{};
    HWND parent = GetAncestor(window, GA_PARENT);
    if (!parent || parent == GetDesktopWindow()) {
        GetClientRect(window, &place);
        return place;
    }
    GetWindowRect(window, &place);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

std::string fontText(HWND window) {
    const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    LOGFONTW described{};
    if (!font || !GetObjectW(font, sizeof(described), &described)) return "none";
    return std::to_string(described.lfHeight) + " weight " + std::to_string(described.lfWeight);
}

std::string iconText(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return "none";
    BITMAP bitmap{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return std::to_string(bitmap.bmWidth) + "x" + std::to_string(bitmap.bmHeight);
}

// What a window paints of its own (WM_PRINTCLIENT): its size and a digest of its pixels.
std::string paintedText(HWND window) {
    const PrintedWindow printed(window);
    std::uint64_t digest = 1469598103934665603u;
    for (int y = 0; y < printed.height(); ++y)
        for (int x = 0; x < printed.width(); ++x) {
            const core::Rgb pixel = printed.at(x, y);
            for (const std::uint8_t channel : {pixel.red, pixel.green, pixel.blue})
                digest = (digest ^ channel) * 1099511628211u;
        }
    return std::to_string(printed.width()) + "x" + std::to_string(printed.height()) + " #" +
           std::to_string(digest);
}

void measureWindow(Measures& measures, const std::string& name, HWND window) {
    measures.emplace_back(name + " place", rectText(placeInParent(window)));
    measures.emplace_back(name + " font", fontText(window));
}

void measureProgramIcons(Measures& measures, const std::string& name, HWND window) {
    for (const WPARAM which : {ICON_BIG, ICON_SMALL})
        measures.emplace_back(
            name + (which == ICON_BIG ? " large icon" : " small icon"),
            iconText(reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, which, 0))));
}

Measures measuresOf(winui::TForm2& form) {
    Measures measures;
    measureWindow(measures, "Form2", form.handle());
    measureProgramIcons(measures, "Form2", form.handle());
    for (const winui::ControlEntry& entry : winui::kForm2Controls)
        if (HWND control = form.control(entry.name)) measureWindow(measures, entry.name, control);
    measures.emplace_back(
        "JvDriveList1 rows",
        std::to_string(SendMessageW(form.control("JvDriveList1"), LB_GETITEMHEIGHT, 0, 0)));
    return measures;
}

Measures measuresOf(winui::TForm1& form) {
    Measures measures;
    measureWindow(measures, "Form1", form.handle());
    measureProgramIcons(measures, "Form1", form.handle());
    // The ground: Panel2's gradient and the button face around it.
    measures.emplace_back("Form1 ground", paintedText(form.handle()));
    for (const winui::ControlEntry& entry : winui::kForm1Controls) {
        HWND control = form.control(entry.name);
        if (!control) continue;
        measureWindow(measures, entry.name, control);
        if (entry.kind == winui::ControlKind::GlyphButton)
            measures.emplace_back(entry.name + std::string(" glyph"),
                                  iconText(reinterpret_cast<HICON>(
                                      SendMessageW(control, BM_GETIMAGE, IMAGE_ICON, 0))));
    }

    HWND panel1 = GetDlgItem(form.handle(), winui::kIdPanel1);
    HWND label = GetDlgItem(panel1, winui::kIdLabelEffect1);
    measureWindow(measures, "Panel1", panel1);
    measures.emplace_back("Panel1 pictures", paintedText(panel1));
    measureWindow(measures, "LabelEffect1", label);
    measures.emplace_back("LabelEffect1 text", paintedText(label));

    HWND list = form.control("ListView1");
    for (int column = 0; column < Header_GetItemCount(ListView_GetHeader(list)); ++column)
        measures.emplace_back("ListView1 column " + std::to_string(column),
                              std::to_string(ListView_GetColumnWidth(list, column)));

    HWND status = form.control("StatusBar1");
    int edges[2] = {};
    SendMessageW(status, SB_GETPARTS, 2, reinterpret_cast<LPARAM>(edges));
    measures.emplace_back("StatusBar1 panels",
                          std::to_string(edges[0]) + " " + std::to_string(edges[1]));

    HWND upDown = form.sizeField().upDown();
    measureWindow(measures, "FlatSpinEditInteger1 arrows", upDown);
    measures.emplace_back(
        "FlatSpinEditInteger1 margins",
        std::to_string(SendMessageW(form.control("FlatSpinEditInteger1"), EM_GETMARGINS, 0, 0)));

    if (winui::TForm2* form2 = form.diskInfoForm())
        for (auto& each : measuresOf(*form2)) measures.push_back(std::move(each));
    return measures;
}

void expectAlike(const Measures& moved, const Measures& made) {
    ASSERT_EQ(moved.size(), made.size());
    for (std::size_t i = 0; i < moved.size(); ++i) {
        ASSERT_EQ(moved[i].first, made[i].first);
        EXPECT_EQ(moved[i].second, made[i].second) << moved[i].first;
    }
}

std::unique_ptr<winui::TForm1> formMadeAt(int dpi) {
    winui::FormStart start;
    start.messages = std::make_unique<RecordedMessages>();
    start.dpi = dpi;
    return winui::TForm1::create(GetModuleHandleW(nullptr), std::move(start));
}

// WM_DPICHANGED as Windows sends it: the new DPI twice, and the frame it suggests.
void sendDpiChanged(HWND window, int dpi, RECT suggested) {
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

RECT frameOf(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    return frame;
}

// Made at 96 DPI, then moved to monitors of 144, 120 and 96 DPI again: at each the window takes
// the frame suggested, and every part of it is as in a window made at that DPI.
TEST(DpiChange, TheMainWindowAndItsDialogAreLaidOutAsIfMadeAtTheNewDpi) {
    const std::unique_ptr<winui::TForm1> moved = formMadeAt(96);
    ASSERT_TRUE(moved);
    for (const int dpi : {144, 120, 96}) {
        SCOPED_TRACE(dpi);
        const std::unique_ptr<winui::TForm1> made = formMadeAt(dpi);
        ASSERT_TRUE(made);
        RECT suggested = frameOf(made->handle());
        OffsetRect(&suggested, 20, 10);  // the monitor the window went to
        sendDpiChanged(moved->handle(), dpi, suggested);

        EXPECT_EQ(rectText(frameOf(moved->handle())), rectText(suggested));
        EXPECT_EQ(moved->dpi(), dpi);
        expectAlike(measuresOf(*moved), measuresOf(*made));
        // The parts that read the DPI from their own window (the status bar's panels, laid out
        // as a run lays them out) have the form's, not the screen's: "Progress" is 50 wide.
        int progressEdge = 0;
        SendMessageW(moved->control("StatusBar1"), SB_GETPARTS, 1,
                     reinterpret_cast<LPARAM>(&progressEdge));
        EXPECT_EQ(progressEdge, MulDiv(50, dpi, 96));
    }
}

// The dialog moved by itself to a monitor of another DPI lays itself out as the main window's
// dialog does; and it takes the frame suggested.
TEST(DpiChange, TheDiskInfoDialogMovedAloneIsLaidOutAsIfMadeAtTheNewDpi) {
    const std::unique_ptr<winui::TForm1> owner = formMadeAt(96);
    const std::unique_ptr<winui::TForm1> made = formMadeAt(144);
    ASSERT_TRUE(owner && owner->diskInfoForm() && made && made->diskInfoForm());
    winui::TForm2& moved = *owner->diskInfoForm();
    RECT suggested = frameOf(made->diskInfoForm()->handle());
    OffsetRect(&suggested, 40, 30);
    sendDpiChanged(moved.handle(), 144, suggested);
    EXPECT_EQ(rectText(frameOf(moved.handle())), rectText(suggested));
    expectAlike(measuresOf(moved), measuresOf(*made->diskInfoForm()));
}

}  // namespace
}  // namespace winui_test
