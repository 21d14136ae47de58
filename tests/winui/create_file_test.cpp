// Create File, STOP and Close of the window for Windows, driven through the controls' messages.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/common/kept_texts.h"
#include "core/run/creation_texts.h"
#include "platform/win32/wide_text.h"
#include "tests/support/file_inspection.h"
#include "tests/winui/form_driver.h"
#include "winui/message_loop.h"

namespace winui_test {
namespace {

// GetFileAttributesW gives INVALID_FILE_ATTRIBUTES for a missing file, so masked with these four,
// a missing file reads as all four set.
constexpr DWORD kFourAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY |
                                  FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

DWORD attributesOf(const std::string& path) {
    return GetFileAttributesW(platform::win32::wideOf(path).c_str()) & kFourAttributes;
}

// A run long enough that a click taken inside it lands before its end: 4 MiB, reserved whole
// before its first block, in 1 KiB blocks with the window's messages handled between them.
constexpr long long kRunBytes = 4LL << 20;

// Runs in the temp folder unless a subclass asks for the scratch drive.
class CreateFileTest : public FormTest {
protected:
    explicit CreateFileTest(TestFolderOn where = TestFolderOn::TempFolder) : FormTest(where) {}
    // File Name, the size and its unit for a run of kRunBytes.
    void prepareRun(const std::string& path) {
        setText("FlatEdit2", path);
        // 4 with the Mb unit makes 4 × 2^20 bytes, which is kRunBytes.
        setText("FlatSpinEditInteger1", "4");
        click("FlatRadioButton2");  // Mb
    }
};

// STOP, Close and the session's end during a run, on the scratch drive where one was given: the
// run's reserve and its cut are a real drive's, not the prefix's temp folder's.
class RunOnScratchDriveTest : public CreateFileTest {
protected:
    RunOnScratchDriveTest() : CreateFileTest(TestFolderOn::ScratchDrive) {}
};

TEST_F(CreateFileTest, CreateFileWritesTheSizeUnitFillAndAttributesOfTheFields) {
    // The expected sizes show the units: FlatRadioButton4 is bytes (1500 → 1500), 1 is KiB (5 →
    // 5120), 2 is MiB (1 → 1048576). The last case makes a 0-byte file.
    const struct {
        const char* amount;
        const char* unitRadio;
        const char* fill;
        bool archive, readOnly, hidden, system;
        long long bytes;
    } cases[] = {
        {"1500", "FlatRadioButton4", "z", false, false, false, true, 1500},
        {"5", "FlatRadioButton1", "A", true, true, true, false, 5 * 1024},
        {"1", "FlatRadioButton2", "7", true, false, false, false, 1 << 20},
        {"0", "FlatRadioButton3", "x", false, true, false, false, 0},
    };
    // Every case sets every field, so nothing carries over from the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " " + c.unitRadio);
        const std::string path = file(std::string("made_") + c.amount + ".bin");
        setText("FlatEdit2", path);
        setText("FlatSpinEditInteger1", c.amount);
        click(c.unitRadio);
        setText("FlatEdit1", c.fill);
        setChecked("ArchiveCB", c.archive);
        setChecked("ReadOnlyCB", c.readOnly);
        setChecked("HiddenCB", c.hidden);
        setChecked("SystemCB", c.system);

        click("JvXPButton5");

        // The file holds c.bytes copies of the fill's first character.
        EXPECT_EQ(fileBytes(path), std::string(static_cast<std::size_t>(c.bytes), c.fill[0]));
        const unsigned expected =
            (c.archive ? FILE_ATTRIBUTE_ARCHIVE : 0) | (c.readOnly ? FILE_ATTRIBUTE_READONLY : 0) |
            (c.hidden ? FILE_ATTRIBUTE_HIDDEN : 0) | (c.system ? FILE_ATTRIBUTE_SYSTEM : 0);
        EXPECT_EQ(attributesOf(path), test_support::shownAttributeBits(expected));
        // After a run, Label5 shows the bytes written, the progress bar is back at 0, no STOP is
        // pending and no message box was shown.
        EXPECT_EQ(textOf("Label5"), std::to_string(c.bytes));
        EXPECT_EQ(SendMessageW(control("ProgressBar1"), PBM_GETPOS, 0, 0), 0);
        EXPECT_TRUE(idle());
        EXPECT_FALSE(form->state().StopRequested);
        EXPECT_TRUE(shown->empty());
    }
}

TEST_F(CreateFileTest, AnExistingFileIsKeptWhenOverWriteFileIsOff) {
    const std::string path = file("kept.txt");
    setText("FlatEdit2", path);
    setText("FlatSpinEditInteger1", "3");
    click("FlatRadioButton4");
    setText("FlatEdit1", "a");
    click("JvXPButton5");
    ASSERT_EQ(fileBytes(path), "aaa");

    // The second run differs in fill and size, so an overwrite would show in the content; it must
    // leave "aaa" and show the file-exists message once.
    setChecked("OverWriteCB", false);
    setText("FlatEdit1", "b");
    setText("FlatSpinEditInteger1", "9");
    click("JvXPButton5");

    ASSERT_EQ(shown->size(), 1u);
    EXPECT_EQ(shown->front().text, core::kFileExistsText);
    EXPECT_EQ(fileBytes(path), "aaa");
    EXPECT_TRUE(idle());
}

TEST_F(CreateFileTest, EnterInFileNameIsCreateFileButNotDuringARun) {
    const std::string path = file("entered.bin");
    prepareRun(path);
    bool enteredDuringRun = false;
    // The callback runs inside the run that the outer Enter starts; an Enter taken there must not
    // start a second run.
    duringRun([&] {
        MSG enter{control("FlatEdit2"), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
        // Read before the name is set, so a file made by the inner Enter shows as a change.
        const long long before = fileSize(file("again.bin"));
        setText("FlatEdit2", file("again.bin"));
        winui::handleMessage(form->handle(), enter);
        enteredDuringRun = fileSize(file("again.bin")) != before;
    });
    MSG enter{control("FlatEdit2"), WM_KEYDOWN, VK_RETURN, 0, 0, {}};

    winui::handleMessage(form->handle(), enter);

    EXPECT_EQ(fileSize(path), kRunBytes);
    EXPECT_FALSE(enteredDuringRun);
    // fileSize gives -1 here, as no file of this name was made.
    EXPECT_EQ(fileSize(file("again.bin")), -1);
    EXPECT_TRUE(idle());
}

TEST_F(RunOnScratchDriveTest, StopDuringTheRunCutsTheFileAtAWholeBlockAndSaysSo) {
    const std::string path = file("stopped.bin");
    prepareRun(path);
    setChecked("ReadOnlyCB", false);
    bool runningWhenClicked = false;
    duringRun([&] {
        // During a run, Create File and JvXPButton2 are disabled while STOP and Close stay
        // enabled.
        runningWhenClicked = !enabled("JvXPButton5") && !enabled("JvXPButton2") &&
                             enabled("JvXPButton3") && enabled("JvXPButton1");
        // Set during the run so the check after it shows that STOP clears it to -1.
        form->state().HighlightIndex = 2;
    });
    // The posted click waits in the queue and is handled between blocks of the run that
    // click("JvXPButton5") starts, so the run stops partway.
    postClick("JvXPButton3");

    click("JvXPButton5");

    EXPECT_TRUE(runningWhenClicked);
    const long long size = fileSize(path);
    EXPECT_GT(size, 0);
    EXPECT_LT(size, kRunBytes);
    // The cut falls between 1 KiB blocks, so the size is a whole number of blocks.
    EXPECT_EQ(size % 1024, 0);
    EXPECT_EQ(textOf("Label5"), std::to_string(size));
    EXPECT_EQ(form->state().HighlightIndex, -1);
    EXPECT_FALSE(form->state().StopRequested);
    EXPECT_TRUE(idle());
    // The status bar says what the counter alone does not: the file is cut.
    EXPECT_EQ(statusPanel(2), core::stoppedText(path, -1, size, kRunBytes));
    EXPECT_TRUE(shown->empty());
}

TEST_F(RunOnScratchDriveTest, CloseDuringTheRunWaitsForTheRunThenCloses) {
    const std::string path = file("whole.bin");
    prepareRun(path);
    std::string noteWhileHeld;
    bool windowWhileHeld = false;
    // Close is posted before the run, so it is handled during the run; the window stays and its
    // status panel shows the waiting note until the run ends.
    postClick("JvXPButton1");
    duringRun([&] {
        noteWhileHeld = statusPanel(2);
        windowWhileHeld = IsWindow(form->handle()) != FALSE;
    });

    click("JvXPButton5");

    EXPECT_TRUE(windowWhileHeld);
    EXPECT_EQ(noteWhileHeld, core::closeWaitsForRunText());
    EXPECT_EQ(fileSize(path), kRunBytes);  // Close is no STOP
    // Once the run ends, the window is gone.
    EXPECT_EQ(form->handle(), nullptr);
}

TEST_F(CreateFileTest, CloseWhileIdleClosesAtOnce) {
    for (const UINT how : {UINT{BM_CLICK}, UINT{WM_CLOSE}}) {
        SCOPED_TRACE(how);
        // The first pass closes the fixture's window and resets it, so the second pass makes a new
        // one.
        if (!form)
            form = winui::TForm1::create(
                GetModuleHandleW(nullptr),
                winui::FormStart{file("fillforge.exe"), file("config"),
                                 std::make_unique<winui_test::RecordedMessages>()});
        ASSERT_TRUE(form);
        if (how == BM_CLICK)
            click("JvXPButton1");
        else
            SendMessageW(form->handle(), WM_CLOSE, 0, 0);
        EXPECT_EQ(form->handle(), nullptr);
        form.reset();
    }
}

TEST_F(RunOnScratchDriveTest, TheSessionsEndDuringARunStopsItThenCloses) {
    const std::string path = file("session.bin");
    prepareRun(path);
    // Both messages are handled between blocks of the run started below; the run is cut and the
    // window then closes.
    PostMessageW(form->handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
    PostMessageW(form->handle(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);

    click("JvXPButton5");

    const long long size = fileSize(path);
    EXPECT_GT(size, 0);
    EXPECT_LT(size, kRunBytes);
    EXPECT_EQ(size % 1024, 0);
    // The attribute boxes are left as the form starts, and the cut file still carries archive,
    // read-only and hidden.
    EXPECT_EQ(attributesOf(path),
              test_support::shownAttributeBits(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY |
                                               FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(form->handle(), nullptr);
    EXPECT_TRUE(shown->empty());
}

}  // namespace
}  // namespace winui_test
