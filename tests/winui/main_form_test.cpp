// The main window's frame: its title and its size and place on the screen.
#include "winui/main_form.h"

// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/forms/window_captions.h"
#include "core/forms/window_places.h"
#include "platform/file_attributes.h"
#include "platform/win32/wide_text.h"
#include "winui/form1_controls.h"
#include "winui/window_text.h"

namespace {

using winui::windowText;

TEST(MainForm, TheTitleIsTheCaptionAndTheRunningProgramsVersion) {
    // Created from the module handle alone, without the fixture's folder or recorded messages.
    const std::unique_ptr<winui::TForm1> form = winui::TForm1::create(GetModuleHandleW(nullptr));
    ASSERT_TRUE(form);
    // This test program's own version resource has only the fixed numbers.
    EXPECT_EQ(windowText(form->handle()), L"Fillforges     Ver 1.0.0.3");
}

// Sizes are in 96-DPI units scaled by MulDiv, e.g. a width of 500 at 144 DPI becomes 750.
TEST(MainForm, TheClientAreaIsTheFormsSizeAtTheScreensDpiCentredOnTheWorkArea) {
    const std::unique_ptr<winui::TForm1> form = winui::TForm1::create(GetModuleHandleW(nullptr));
    ASSERT_TRUE(form);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);

    RECT client{};
    ASSERT_TRUE(GetClientRect(form->handle(), &client));
    RECT frame{};
    ASSERT_TRUE(GetWindowRect(form->handle(), &frame));
    // Windows makes no window larger than its screen allows (Wine's null driver has one of
    // 1024 x 768, which the window at 144 DPI is wider than).
    const int wide = MulDiv(winui::TForm1::kClientWidth, dpi, 96);
    const int high = MulDiv(winui::TForm1::kClientHeight, dpi, 96);
    // Frame minus client width is the border; if client plus border passes the largest trackable
    // size, Windows would shrink the window, and the size checks would fail for a reason that is
    // not the form's, so the test is skipped.
    if (wide + (frame.right - frame.left - client.right) > GetSystemMetrics(SM_CXMAXTRACK) ||
        high + (frame.bottom - frame.top - client.bottom) > GetSystemMetrics(SM_CYMAXTRACK))
        GTEST_SKIP() << "the screen is too small for the window at " << dpi << " DPI";
    EXPECT_EQ(client.right, wide);
    EXPECT_EQ(client.bottom, high);

    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    // Centres are compared within one pixel, since halving odd sums rounds down on either side.
    EXPECT_NEAR((frame.left + frame.right) / 2, (work.left + work.right) / 2, 1);
    EXPECT_NEAR((frame.top + frame.bottom) / 2, (work.top + work.bottom) / 2, 1);
}

TEST(MainForm, TheWindowGoesWithItsForm) {
    HWND window = nullptr;
    {
        const std::unique_ptr<winui::TForm1> form =
            winui::TForm1::create(GetModuleHandleW(nullptr));
        ASSERT_TRUE(form);
        window = form->handle();
        EXPECT_TRUE(IsWindow(window));
    }
    // Once the unique_ptr has left its scope the handle must no longer name a window, so
    // destroying the form destroys its window.
    EXPECT_FALSE(IsWindow(window));
}

std::wstring classOf(HWND window) {
    wchar_t name[64] = {};
    // Names are cut at 63 characters; every class compared here is shorter.
    GetClassNameW(window, name, 64);
    return name;
}

// Maps a kind to the Win32 class its control is made from; a spin edit is a plain Edit, and every
// kind not listed, such as check boxes and radios, is a Button.
const wchar_t* classOfKind(winui::ControlKind kind) {
    switch (kind) {
        case winui::ControlKind::Label:
            return L"Static";
        case winui::ControlKind::Edit:
        case winui::ControlKind::SpinEdit:
            return L"Edit";
        case winui::ControlKind::ListView:
            return L"SysListView32";
        case winui::ControlKind::StatusBar:
            return L"msctls_statusbar32";
        case winui::ControlKind::ProgressBar:
            return L"msctls_progress32";
        default:
            return L"Button";
    }
}

// Every control of the form is there, of its kind, at its place and with its caption.
TEST(MainForm, EveryControlIsMadeAtItsPlaceWithItsCaption) {
    const std::unique_ptr<winui::TForm1> form = winui::TForm1::create(GetModuleHandleW(nullptr));
    ASSERT_TRUE(form);
    for (const winui::ControlEntry& entry : winui::kForm1Controls) {
        // Painted entries have no window of their own, so there is nothing to look up.
        if (entry.kind == winui::ControlKind::Painted) continue;
        SCOPED_TRACE(entry.name);
        HWND control = form->control(entry.name);
        ASSERT_TRUE(control);
        EXPECT_EQ(GetDlgCtrlID(control), entry.id);
        EXPECT_EQ(classOf(control), classOfKind(entry.kind));
        // The progress bar sits inside the status bar, so its place is not the table's place on
        // the form.
        if (entry.kind == winui::ControlKind::ProgressBar) continue;  // in the status bar
        RECT place{};
        GetWindowRect(control, &place);
        // Converts the screen rectangle into the form's client coordinates; only width and height
        // are compared below.
        MapWindowPoints(nullptr, form->handle(), reinterpret_cast<POINT*>(&place), 2);
        const core::ControlPlace* table = nullptr;
        // If the table named a control twice, the last entry would win.
        for (const core::ControlPlace& each : core::kControlPlaces)
            if (each.form == core::CaptionForm::Main && std::strcmp(each.control, entry.name) == 0)
                table = &each;
        ASSERT_TRUE(table);
        EXPECT_EQ(place.right - place.left, MulDiv(table->width, form->dpi(), 96));
        EXPECT_EQ(place.bottom - place.top, MulDiv(table->height, form->dpi(), 96));
        // The list view and status bar have no caption to compare.
        if (entry.kind == winui::ControlKind::ListView ||
            entry.kind == winui::ControlKind::StatusBar)
            continue;
        const core::ControlCaption* caption = nullptr;
        for (const core::ControlCaption& each : core::kControlCaptions)
            if (each.form == core::CaptionForm::Main && std::strcmp(each.control, entry.name) == 0)
                caption = &each;
        // A control with no caption entry, or with a null caption, is expected to show empty text.
        const std::wstring expected = caption && caption->caption
                                          ? platform::win32::wideOf(caption->caption)
                                          : std::wstring();
        // The spin edit's text is its starting value, checked in TheControlsStartAsTheWindowStarts
        // as 1, not a caption.
        if (entry.id != winui::kIdFlatSpinEditInteger1) {
            EXPECT_EQ(windowText(control), expected);
        }
    }
}

TEST(MainForm, EveryHintIsItsControlsToolTipInBoldTahoma) {
    const std::unique_ptr<winui::TForm1> form = winui::TForm1::create(GetModuleHandleW(nullptr));
    ASSERT_TRUE(form);
    // The main window's own hint window: the tooltip window it owns.
    struct Search {
        HWND owner;
        HWND tips = nullptr;
    } search{form->handle()};
    // Walks the thread's top-level windows; returning FALSE stops at the first tooltip window the
    // form owns.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) {
            auto* found = reinterpret_cast<Search*>(data);
            wchar_t name[32] = {};
            GetClassNameW(window, name, 32);
            if (std::wstring(name) != TOOLTIPS_CLASSW ||
                GetWindow(window, GW_OWNER) != found->owner)
                return TRUE;
            found->tips = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    HWND tips = search.tips;
    ASSERT_TRUE(tips);
    int hints = 0;
    for (const core::ControlCaption& caption : core::kControlCaptions) {
        if (caption.form != core::CaptionForm::Main || !caption.hint) continue;
        HWND control = form->control(caption.control);
        // A hint whose name has no control window belongs to a menu item and has no tool to check.
        if (!control) continue;  // a menu item's hint
        SCOPED_TRACE(caption.control);
        ++hints;
        wchar_t text[256] = {};
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = form->handle();
        // Tools are looked up by the form as hwnd and the control's handle as uId, the pair they
        // must have been added with.
        tool.uId = reinterpret_cast<UINT_PTR>(control);
        tool.lpszText = text;
        ASSERT_TRUE(SendMessageW(tips, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)));
        // wParam 256 is the size of text in characters.
        SendMessageW(tips, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
        EXPECT_EQ(std::wstring(text), platform::win32::wideOf(caption.hint));
    }
    // Only hints that found a control are counted.
    EXPECT_EQ(hints, 9);  // every button's
    LOGFONTW font{};
    ASSERT_TRUE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(tips, WM_GETFONT, 0, 0)),
                           sizeof(font), &font));
    EXPECT_EQ(std::wstring(font.lfFaceName), L"Tahoma");
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    // A negative height is the character height: 17 at 96 DPI, e.g. 26 at 144 DPI, since MulDiv
    // rounds 25.5 up.
    EXPECT_EQ(font.lfHeight, -MulDiv(17, form->dpi(), 96));
}

TEST(MainForm, TheControlsStartAsTheWindowStarts) {
    const std::unique_ptr<winui::TForm1> form = winui::TForm1::create(GetModuleHandleW(nullptr));
    ASSERT_TRUE(form);
    EXPECT_EQ(windowText(form->control("FlatSpinEditInteger1")), L"1");
    EXPECT_EQ(windowText(form->control("FlatEdit1")), L"A");
    // FlatEdit1 takes a single character.
    EXPECT_EQ(SendMessageW(form->control("FlatEdit1"), EM_GETLIMITTEXT, 0, 0), 1);
    for (const char* name : {"FlatRadioButton4", "ArchiveCB", "ReadOnlyCB", "HiddenCB",
                             "OverWriteCB", "FlatRadioButton1", "SystemCB"}) {
        SCOPED_TRACE(name);
        // Every box listed starts checked except FlatRadioButton1 and SystemCB.
        const bool checked =
            std::strcmp(name, "FlatRadioButton1") != 0 && std::strcmp(name, "SystemCB") != 0;
        EXPECT_EQ(SendMessageW(form->control(name), BM_GETCHECK, 0, 0),
                  checked ? BST_CHECKED : BST_UNCHECKED);
    }
    EXPECT_FALSE(IsWindowEnabled(form->control("JvXPButton3"))) << "STOP is off until a run";
    EXPECT_TRUE(IsWindowEnabled(form->control("JvXPButton5")));

    HWND list = form->control("ListView1");
    // The list shows a check box on each row.
    EXPECT_TRUE(ListView_GetExtendedListViewStyle(list) & LVS_EX_CHECKBOXES);
    for (std::size_t i = 0; i < core::kFileListColumns.size(); ++i) {
        wchar_t heading[64] = {};
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT;
        column.pszText = heading;
        column.cchTextMax = 64;
        ASSERT_TRUE(ListView_GetColumn(list, static_cast<int>(i), &column));
        EXPECT_EQ(std::wstring(heading), platform::win32::wideOf(core::kFileListColumns[i]));
    }

    HWND status = form->control("StatusBar1");
    wchar_t panel[32] = {};
    SendMessageW(status, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(panel));
    EXPECT_EQ(std::wstring(panel), L"Progress");
    HWND bar = form->control("ProgressBar1");
    // The progress bar is a child of the status bar and has no static edge.
    EXPECT_EQ(GetParent(bar), status);
    EXPECT_FALSE(GetWindowLongPtrW(bar, GWL_EXSTYLE) & WS_EX_STATICEDGE);
}

// The unit radios and attribute check boxes say what the user chose, and take a row's choice.
TEST(MainForm, TheFieldsTellAndTakeTheUnitAndTheAttributes) {
    const std::unique_ptr<winui::TForm1> form = winui::TForm1::create(GetModuleHandleW(nullptr));
    ASSERT_TRUE(form);
    winui::FieldControls fields = form->fields();
    // The starting unit and attributes match the radios and check boxes checked at start.
    EXPECT_EQ(fields.unit(), core::SizeUnit::Bytes);
    EXPECT_EQ(fields.attributes().bits, platform::kAttributeArchive | platform::kAttributeReadOnly |
                                            platform::kAttributeHidden);
    // Bytes comes last, so setting a unit back after others is tested too and the fields end where
    // they began.
    for (const core::SizeUnit unit :
         {core::SizeUnit::KiB, core::SizeUnit::MiB, core::SizeUnit::GiB, core::SizeUnit::Bytes}) {
        fields.setUnit(unit);
        EXPECT_EQ(fields.unit(), unit);
    }
    // 0 clears every box, System alone sets one, and Archive with Hidden sets a pair.
    for (const std::uint32_t bits : {0u, platform::kAttributeSystem,
                                     platform::kAttributeArchive | platform::kAttributeHidden}) {
        fields.setAttributes(core::AttributeChoice{bits});
        EXPECT_EQ(fields.attributes().bits, bits);
    }
}

}  // namespace
