// The window's way to fill a drive: "Disk Free Size", "Ok" for the drive of File Name, then
// Create File, on the scratch drive scripts/test_windows.sh maps to a size-limited tmpfs of the
// round's own user. The file takes every byte a new file may have there: the dialog then says
// none is left.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/win32/wide_text.h"
#include "tests/winui/form_driver.h"
#include "tests/winui/wine_scratch_drive.h"
#include "winui/disk_info_form.h"

namespace winui_test {
namespace {

// What this user may still write on the drive of root, as Win32 measures it; -1 when it cannot.
std::int64_t availableBytes(const std::string& root) {
    ULARGE_INTEGER available{}, total{}, free{};
    if (!GetDiskFreeSpaceExW(platform::win32::wideOf(root).c_str(), &available, &total, &free))
        return -1;
    return static_cast<std::int64_t>(available.QuadPart);
}

class DriveFillTest : public FormTest {
protected:
    DriveFillTest() : FormTest(TestFolderOn::ScratchDrive) {}

    // "Disk Free Size" pressed and its dialog answered with Ok, which is posted before the
    // showing's loop runs: the size field's new figure.
    std::int64_t diskFreeSizeOk() {
        winui::TForm2* dialog = form->diskInfoForm();
        if (!dialog) return -1;
        PostMessageW(dialog->control("FlatButton1"), BM_CLICK, 0, 0);
        const ShowingDeadline deadline(dialog->handle());
        click("FlatSpeedButton3");
        return form->state().RequestedAmount;
    }
};

TEST_F(DriveFillTest, OkThenCreateFileFillsTheDriveOfFileNameToItsLastByte) {
    if (!onScratchDrive()) GTEST_SKIP() << givenScratchDriveMissing();
    {
        std::ofstream taken(std::filesystem::path(platform::win32::wideOf(file("taken.bin"))),
                            std::ios::binary);
        ASSERT_TRUE(taken << std::string(10000, 'x'));  // some pages taken already
    }
    const std::int64_t freeBefore = availableBytes(scratchDrive());
    ASSERT_GT(freeBefore, 0);
    const std::string path = file("fill.bin");
    setText("FlatEdit2", path);
    setText("FlatSpinEditInteger1", "3");
    click("FlatRadioButton2");  // "Mb": Ok makes the unit bytes

    const std::int64_t figure = diskFreeSizeOk();
    EXPECT_EQ(form->diskInfoForm()->drive(), scratchDrive());
    EXPECT_GT(figure, freeBefore - 64 * 1024);
    EXPECT_LE(figure, freeBefore);
    EXPECT_EQ(textOf("FlatSpinEditInteger1"), std::to_string(figure));
    EXPECT_TRUE(checked("FlatRadioButton4"));  // "B"

    click("JvXPButton5");

    EXPECT_TRUE(shown->empty()) << shown->front().text;
    EXPECT_EQ(fileSize(path), figure);
    EXPECT_EQ(textOf("Label5"), std::to_string(figure));
    EXPECT_TRUE(idle());
    // What is left free is only what the probe keeps back for a new file's own records on the
    // file system Windows names (Wine names every drive NTFS): Disk Free Size now says 0.
    const std::int64_t freeAfter = availableBytes(scratchDrive());
    EXPECT_EQ(freeAfter, freeBefore - figure);
    EXPECT_EQ(diskFreeSizeOk(), 0);
    std::cout << "[          ] " << scratchDrive() << " had " << freeBefore
              << " bytes free, Ok gave " << figure << ", left " << freeAfter << " free\n";
}

}  // namespace
}  // namespace winui_test
