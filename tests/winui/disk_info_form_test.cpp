// The Disk Info dialog Form2 of the window for Windows: the drive list, the figures the memo
// shows for the chosen drive (and keeps under a drive that cannot be entered), the list rebuilt
// when a volume comes or goes, the ways a showing ends, and "Ok" into the main window's size
// field. A showing runs its own modal loop: a test posts its clicks and keys first, and a timer
// closes a showing that nothing would end, so that a fault fails the test instead of hanging it.
#include "winui/disk_info_form.h"

// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <dbt.h>
// clang-format on

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/forms/window_places.h"
#include "diskinfo/disk_figures_text.h"
#include "platform/win32/wide_text.h"
#include "tests/support/volumes_with_extra_drives.h"
#include "tests/winui/form_driver.h"
#include "tests/winui/wine_scratch_drive.h"
#include "winui/main_form.h"
#include "winui/window_text.h"

namespace {

using winui::windowText;
using winui_test::ShowingDeadline;

std::vector<std::wstring> rowsOf(HWND list) {
    std::vector<std::wstring> rows;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT row = 0; row < count; ++row) {
        std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, row, 0)) + 1,
                          L'\0');
        text.resize(static_cast<std::size_t>(
            SendMessageW(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()))));
        rows.push_back(text);
    }
    return rows;
}

// The memo's text for drive and figures, its lines as an EDIT control breaks them.
std::wstring memoTextOf(const std::string& drive, const diskinfo::DiskFigures& figures) {
    std::wstring text;
    for (const std::string& line : diskinfo::diskFiguresLines(drive, figures))
        text += (text.empty() ? L"" : L"\r\n") + platform::win32::wideOf(line);
    return text;
}

// A click on row of the dialog's drive list, as the list box tells its window of one.
void clickRow(winui::TForm2& form, int row) {
    HWND list = form.control("JvDriveList1");
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessageW(form.handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
}

// Drives of the test's own, with the figures a test gives them: exFAT in 4 KiB clusters, so the
// free byte count is the free clusters' bytes.
class ScriptedVolumes : public platform::Volumes {
public:
    struct Drive {
        std::string root;
        std::string label;
        bool enterable;
        std::uint64_t freeBytes;
        std::uint32_t serial;
    };
    std::vector<Drive> listed;
    std::string currentFolderDrive;

    std::string driveOf(const std::string&) override { return currentFolderDrive; }
    bool canEnter(const std::string& drive) override {
        const Drive* found = find(drive);
        return found && found->enterable;
    }
    platform::Result<platform::VolumeInformation> volumeInformation(
        const std::string& drive) override {
        const Drive& found = *find(drive);
        return platform::VolumeInformation{found.label, found.serial, "exFAT"};
    }
    platform::Result<platform::ClusterSpace> clusterSpace(const std::string& drive) override {
        return platform::ClusterSpace{8, 512, find(drive)->freeBytes / 4096, kTotalBytes / 4096};
    }
    platform::Result<platform::ExtendedSpace> extendedSpace(const std::string& drive) override {
        return platform::ExtendedSpace{find(drive)->freeBytes, kTotalBytes, find(drive)->freeBytes};
    }
    std::vector<platform::DriveEntry> drives() override {
        std::vector<platform::DriveEntry> entries;
        for (const Drive& each : listed)
            entries.push_back(
                {each.root, each.label + " (" + each.root + ")", platform::DriveKind::Fixed});
        return entries;
    }

    static constexpr std::uint64_t kTotalBytes = 64ull << 30;

private:
    const Drive* find(const std::string& drive) const {
        for (const Drive& each : listed)
            if (each.root == drive) return &each;
        return nullptr;
    }
};

// Form2 over drives of the test's own, owned by a plain window that stands in for Form1.
class DiskInfoFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        volumes.listed = {{"C:\\", "System", true, 40960000, 0x1234ABCD},
                          {"D:\\", "Data", true, 123456789 / 4096 * 4096, 0x00C0FFEE},
                          {"Q:\\", "Gone", false, 0, 0}};
        volumes.currentFolderDrive = "D:\\";
        owner = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(owner);
        form = winui::TForm2::create(GetModuleHandleW(nullptr), owner, probe, volumes, 96);
        ASSERT_TRUE(form);
    }
    void TearDown() override {
        form.reset();
        if (owner) DestroyWindow(owner);
    }

    std::wstring memo() const { return windowText(form->control("FlatMemo1")); }

    ScriptedVolumes volumes;
    diskinfo::DiskProbe probe{volumes};
    HWND owner = nullptr;
    std::unique_ptr<winui::TForm2> form;
};

TEST_F(DiskInfoFormTest, TheDialogIsMadeFromTheFormsPlacesAndCaptions) {
    EXPECT_EQ(windowText(form->handle()), L"Disk Info");
    EXPECT_EQ(GetWindow(form->handle(), GW_OWNER), owner);
    EXPECT_FALSE(IsWindowVisible(form->handle())) << "hidden until it is shown";
    EXPECT_EQ(windowText(form->control("FlatButton1")), L"&Ok");
    EXPECT_EQ(windowText(form->control("FlatButton2")), L"&Cancel");
    EXPECT_TRUE(GetWindowLongPtrW(form->control("FlatMemo1"), GWL_STYLE) & ES_READONLY);
}

// The form's logical pixels scaled by the screen's DPI: the client area, every control's place
// and the drive rows' height.
TEST_F(DiskInfoFormTest, ThePlacesAndTheRowsAreScaledByTheDpi) {
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        const std::unique_ptr<winui::TForm2> scaled =
            winui::TForm2::create(GetModuleHandleW(nullptr), owner, probe, volumes, dpi);
        ASSERT_TRUE(scaled);
        RECT client{};
        GetClientRect(scaled->handle(), &client);
        EXPECT_EQ(client.right, MulDiv(winui::TForm2::kClientWidth, dpi, 96));
        EXPECT_EQ(client.bottom, MulDiv(winui::TForm2::kClientHeight, dpi, 96));
        for (const core::ControlPlace& place : core::kControlPlaces) {
            if (place.form != core::CaptionForm::DiskInfo || !place.parent) continue;
            SCOPED_TRACE(place.control);
            RECT shown{};
            ASSERT_TRUE(GetWindowRect(scaled->control(place.control), &shown));
            MapWindowPoints(nullptr, scaled->handle(), reinterpret_cast<POINT*>(&shown), 2);
            EXPECT_EQ(shown.left, MulDiv(place.left, dpi, 96));
            EXPECT_EQ(shown.top, MulDiv(place.top, dpi, 96));
            // The size scaled by itself, as Windows scales a dialog's units.
            EXPECT_EQ(shown.right - shown.left, MulDiv(place.width, dpi, 96));
            EXPECT_EQ(shown.bottom - shown.top, MulDiv(place.height, dpi, 96));
        }
        EXPECT_EQ(SendMessageW(scaled->control("JvDriveList1"), LB_GETITEMHEIGHT, 0, 0),
                  MulDiv(37, dpi, 96));
    }
}

// Made, the dialog lists the drives, makes the current folder's drive current and shows it.
TEST_F(DiskInfoFormTest, TheListShowsTheDrivesAndTheCurrentFoldersDriveIsShown) {
    EXPECT_EQ(rowsOf(form->control("JvDriveList1")),
              (std::vector<std::wstring>{L"System (C:\\)", L"Data (D:\\)", L"Gone (Q:\\)"}));
    EXPECT_EQ(form->drive(), "D:\\");
    EXPECT_EQ(probe.FreeBytes(), 123456789 / 4096 * 4096);
    EXPECT_EQ(memo(), memoTextOf("D:\\", probe.figures()));
    EXPECT_NE(memo().find(L"Serail Number 00C0FFEE"), std::wstring::npos) << memo();
}

// A click on a drive shows its figures; a drive that cannot be entered shows its letter over
// the figures of the drive shown before, and "Ok" then gives that drive's free byte count.
TEST_F(DiskInfoFormTest, AChosenDriveShowsItsFiguresAndAnUnenterableOneKeepsThePrevious) {
    clickRow(*form, 0);
    EXPECT_EQ(form->drive(), "C:\\");
    EXPECT_EQ(probe.FreeBytes(), 40960000);
    const diskinfo::DiskFigures cFigures = probe.figures();
    EXPECT_EQ(memo(), memoTextOf("C:\\", cFigures));
    EXPECT_NE(memo().find(L"Volum Name    System"), std::wstring::npos) << memo();

    clickRow(*form, 2);
    EXPECT_EQ(form->drive(), "Q:\\");
    EXPECT_EQ(memo(), memoTextOf("Q:\\", cFigures));
    EXPECT_EQ(memo().substr(0, memo().find(L'\r')), L"Drive         Q:\\");
    EXPECT_EQ(probe.FreeBytes(), 40960000);
}

// Each way of ending a showing, by the messages waiting for its loop.
TEST_F(DiskInfoFormTest, AShowingEndsWithOkOrCancelByButtonKeyOrCloseBox) {
    struct Case {
        const char* what;
        const char* control;  // where the message goes; nullptr: the dialog
        UINT message;
        WPARAM wParam;
        int result;
    };
    const Case cases[] = {
        {"Ok clicked", "FlatButton1", BM_CLICK, 0, IDOK},
        {"Cancel clicked", "FlatButton2", BM_CLICK, 0, IDCANCEL},
        {"Enter in the drive list", "JvDriveList1", WM_KEYDOWN, VK_RETURN, IDOK},
        {"Esc in the drive list", "JvDriveList1", WM_KEYDOWN, VK_ESCAPE, IDCANCEL},
        {"the close box", nullptr, WM_CLOSE, 0, IDCANCEL},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        HWND target = each.control ? form->control(each.control) : form->handle();
        ASSERT_TRUE(PostMessageW(target, each.message, each.wParam, 0));
        const ShowingDeadline deadline(form->handle());
        EXPECT_EQ(form->ShowModal(), each.result);
        EXPECT_FALSE(IsWindowVisible(form->handle()));
        EXPECT_TRUE(IsWindowEnabled(owner)) << "the owner is given back";
    }
}

// Each showing probes the current drive again and leaves no row selected; the drive stays.
TEST_F(DiskInfoFormTest, AShowingProbesTheCurrentDriveAgainAndClearsTheSelection) {
    clickRow(*form, 0);
    volumes.listed[0].freeBytes = 8192000;
    PostMessageW(form->control("FlatButton1"), BM_CLICK, 0, 0);
    const ShowingDeadline deadline(form->handle());
    ASSERT_EQ(form->ShowModal(), IDOK);
    EXPECT_EQ(probe.FreeBytes(), 8192000);
    EXPECT_EQ(form->drive(), "C:\\");
    EXPECT_EQ(SendMessageW(form->control("JvDriveList1"), LB_GETCURSEL, 0, 0), LB_ERR);
}

// A volume that comes is listed; when the current drive goes, another is current and shown.
TEST_F(DiskInfoFormTest, TheListIsRebuiltWhenAVolumeComesOrGoes) {
    volumes.listed.push_back({"S:\\", "Scratch", true, 4096000, 7});
    SendMessageW(form->handle(), WM_DEVICECHANGE, DBT_DEVICEARRIVAL, 0);
    EXPECT_EQ(rowsOf(form->control("JvDriveList1")).back(), L"Scratch (S:\\)");
    EXPECT_EQ(form->drive(), "D:\\") << "a drive still listed stays current";

    volumes.listed.erase(volumes.listed.begin() + 1);  // D:, the current folder's drive
    SendMessageW(form->handle(), WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, 0);
    EXPECT_EQ(rowsOf(form->control("JvDriveList1")).size(), 3u);
    EXPECT_EQ(form->drive(), "C:\\");
    EXPECT_EQ(memo(), memoTextOf("C:\\", probe.figures()));
    EXPECT_EQ(probe.FreeBytes(), 40960000);
}

// The real window: its dialog lists this system's drives, and "Ok" from "Disk Free Size" puts
// the free byte count of the drive shown into the size field in bytes; Cancel leaves both.
class MainFormDiskInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = winui::TForm1::create(GetModuleHandleW(nullptr));
        ASSERT_TRUE(form);
        ASSERT_TRUE(form->diskInfoForm());
        dialog = form->diskInfoForm();
    }

    // "Disk Free Size" pressed, the showing it opens answered by a click on button.
    void pressDiskFreeSize(const char* button) {
        PostMessageW(dialog->control(button), BM_CLICK, 0, 0);
        const ShowingDeadline deadline(dialog->handle());
        SendMessageW(form->control("FlatSpeedButton3"), BM_CLICK, 0, 0);
    }

    std::unique_ptr<winui::TForm1> form;
    winui::TForm2* dialog = nullptr;
};

TEST_F(MainFormDiskInfoTest, TheDialogListsThisSystemsDrives) {
    std::vector<std::wstring> expected;
    for (const platform::DriveEntry& each : platform::systemVolumes().drives())
        expected.push_back(platform::win32::wideOf(each.displayName));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(rowsOf(dialog->control("JvDriveList1")), expected);
    EXPECT_EQ(dialog->drive(), platform::systemVolumes().driveOf("."));
    EXPECT_EQ(windowText(dialog->control("FlatMemo1")),
              memoTextOf(dialog->drive(), form->probe().figures()));
}

TEST_F(MainFormDiskInfoTest, OkPutsTheDrivesFreeBytesIntoTheSizeFieldInBytes) {
    form->fields().setUnit(core::SizeUnit::MiB);
    pressDiskFreeSize("FlatButton1");
    EXPECT_EQ(form->fields().unit(), core::SizeUnit::Bytes);
    EXPECT_EQ(form->probe().figures().rootPath, dialog->drive());
    const std::int64_t shown = form->probe().FreeBytes();
    EXPECT_GT(shown, 0);
    EXPECT_EQ(windowText(form->control("FlatSpinEditInteger1")), std::to_wstring(shown));
    // The figure is the drive's free space, measured as the dialog was shown.
    ULARGE_INTEGER available{}, total{}, free{};
    ASSERT_TRUE(GetDiskFreeSpaceExW(platform::win32::wideOf(dialog->drive()).c_str(), &available,
                                    &total, &free));
    EXPECT_NEAR(static_cast<double>(shown), static_cast<double>(available.QuadPart),
                64.0 * 1048576);
    EXPECT_TRUE(IsWindowEnabled(form->handle()));
}

TEST_F(MainFormDiskInfoTest, CancelLeavesTheSizeFieldAndTheUnit) {
    SetWindowTextW(form->control("FlatSpinEditInteger1"), L"7");
    form->fields().setUnit(core::SizeUnit::MiB);
    pressDiskFreeSize("FlatButton2");
    EXPECT_EQ(windowText(form->control("FlatSpinEditInteger1")), L"7");
    EXPECT_EQ(form->fields().unit(), core::SizeUnit::MiB);
}

// A drive letter on a 4 MiB tmpfs holding a 1 MiB file: "Ok" gives its free byte count exactly,
// as Win32 measures it through the prefix's link.
TEST(DiskInfoScratchDrive, OkOnAMappedDriveGivesItsWholeFreeSpace) {
    const winui_test::WineScratchDrive scratch(4096);
    if (scratch.root().empty()) GTEST_SKIP() << scratch.skipReason();
    {
        const std::vector<char> mebibyte(1048576, 'A');
        std::ofstream taken(scratch.root() + "taken.bin", std::ios::binary);
        ASSERT_TRUE(taken.write(mebibyte.data(), static_cast<std::streamsize>(mebibyte.size())));
    }
    // Wine lists only the drives its mount manager made, not a letter linked into the prefix.
    test_support::VolumesWithExtraDrives volumes;
    volumes.extra.push_back({scratch.root(), scratch.root(), platform::DriveKind::RamDisk});
    diskinfo::DiskProbe probe(volumes);
    HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(owner);
    {
        const std::unique_ptr<winui::TForm2> form =
            winui::TForm2::create(GetModuleHandleW(nullptr), owner, probe, volumes, 96);
        ASSERT_TRUE(form);
        form->chooseDrive(scratch.root());
        ASSERT_EQ(form->drive(), scratch.root());
        PostMessageW(form->control("FlatButton1"), BM_CLICK, 0, 0);
        const ShowingDeadline deadline(form->handle());
        ASSERT_EQ(form->ShowModal(), IDOK);
        EXPECT_EQ(probe.figures().rootPath, scratch.root());
        EXPECT_EQ(probe.FreeBytes(), 3 * 1048576);
        EXPECT_NE(windowText(form->control("FlatMemo1")).find(L"Free Byte Space 3145728"),
                  std::wstring::npos)
            << platform::win32::utf8Of(windowText(form->control("FlatMemo1")));
    }
    DestroyWindow(owner);
}

}  // namespace
