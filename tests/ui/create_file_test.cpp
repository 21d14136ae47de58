// "Create File" through the window: the written file, the counter, the running state, STOP,
// the refusals and closing the window during a run.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "core/run/creation_texts.h"
#include "platform/file_attributes.h"
#include "platform/file_system.h"
#include "platform/process_signals.h"
#include "tests/support/file_inspection.h"
#include "tests/support/scratch_volume.h"
#include "tests/ui/control_names.h"
#include "tests/ui/window_fixture.h"
#include "ui/list_view_rows.h"
#include "ui/stop_signal_watch.h"

namespace ui_test {
namespace {

using test_support::fileSize;
using test_support::readFile;

constexpr std::uint32_t kAttributeMask = platform::kAttributeArchive |
                                         platform::kAttributeReadOnly | platform::kAttributeHidden |
                                         platform::kAttributeSystem;

std::uint32_t attributesOf(const std::string& path) {
    const auto bits = platform::systemFileSystem().attributes(path);
    return bits.ok() ? bits.value() & kAttributeMask : 0xFFFFFFFF;
}

TEST_F(WindowTest, CreateFileWritesTheSizeTheFieldsDescribe) {
    const struct {
        const char* amount;
        const char* unitButton;
        const char* fill;
        bool archive, readOnly, hidden, system;
        long long bytes;
    } cases[] = {
        {"5", kKbUnit, "A", true, true, true, false, 5120},
        {"1500", kBytesUnit, "z", false, false, false, true, 1500},
        {"1", kMbUnit, "7", true, false, false, false, 1048576},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " " + c.unitButton);
        const std::string path = folder.file(std::string("made_") + c.amount + ".bin");
        typeTarget(path);
        typeSize(QString::fromLatin1(c.amount));
        control<QRadioButton>(c.unitButton)->click();
        control<QLineEdit>(kFillCharField)->setText(QString::fromLatin1(c.fill));
        control<QCheckBox>(kArchiveBox)->setChecked(c.archive);
        control<QCheckBox>(kReadOnlyBox)->setChecked(c.readOnly);
        control<QCheckBox>(kHiddenBox)->setChecked(c.hidden);
        control<QCheckBox>(kSystemBox)->setChecked(c.system);

        click(kCreateFileButton);

        EXPECT_EQ(readFile(path), std::string(static_cast<std::size_t>(c.bytes), c.fill[0]));
        const std::uint32_t expected = (c.archive ? platform::kAttributeArchive : 0) |
                                       (c.readOnly ? platform::kAttributeReadOnly : 0) |
                                       (c.hidden ? platform::kAttributeHidden : 0) |
                                       (c.system ? platform::kAttributeSystem : 0);
        EXPECT_EQ(attributesOf(path), expected);
        EXPECT_EQ(control<QLabel>(kCounterLabel)->text(), QString::number(c.bytes));
        EXPECT_EQ(control<QProgressBar>(kProgressBar)->value(), 0);
        EXPECT_TRUE(idle());
        EXPECT_FALSE(window->state().StopRequested);
        EXPECT_EQ(window->state().CurrentFileName, path);
        EXPECT_TRUE(dialogs.shown.empty());
    }
}

TEST_F(WindowTest, AttributesAreTheCheckBoxesAtTheEndOfTheRun) {
    // On a tmpfs of its own where one can be made (as root), not on the machine's disk.
    const test_support::ScratchVolume room = test_support::ScratchVolume::tmpfs(32 << 20);
    const std::string path = test_support::fileOnVolumeOr(room, folder.path(), "late.bin");
    if (path.empty()) {
        GTEST_SKIP() << test_support::largeFileSkipReason(room);
    }
    typeTarget(path);
    typeSize(QStringLiteral("16"));
    control<QRadioButton>(kMbUnit)->click();
    duringRun([this] {
        control<QCheckBox>(kArchiveBox)->setChecked(false);
        control<QCheckBox>(kSystemBox)->setChecked(true);
    });

    click(kCreateFileButton);

    ASSERT_TRUE(ranInside);
    EXPECT_EQ(fileSize(path), 16LL << 20);
    EXPECT_EQ(attributesOf(path), platform::kAttributeReadOnly | platform::kAttributeHidden |
                                      platform::kAttributeSystem);
}

TEST_F(WindowTest, StopClickedDuringTheRunCutsTheFileAtAWholeBlock) {
    // The whole size is reserved before the first block: on a tmpfs of its own where one can be
    // made (as root), with room for it, not on the machine's disk.
    const test_support::ScratchVolume room = test_support::ScratchVolume::tmpfs(80 << 20);
    const std::string path = test_support::fileOnVolumeOr(room, folder.path(), "stopped.bin");
    if (path.empty()) {
        GTEST_SKIP() << test_support::largeFileSkipReason(room);
    }
    const long long total = 64LL << 20;
    typeTarget(path);
    typeSize(QStringLiteral("64"));
    control<QRadioButton>(kMbUnit)->click();
    control<QCheckBox>(kReadOnlyBox)->setChecked(false);
    bool runningWhenClicked = false;
    duringRun([&] {
        runningWhenClicked = !control<QAbstractButton>(kCreateFileButton)->isEnabled() &&
                             !control<QAbstractButton>(kCreateFilesButton)->isEnabled() &&
                             control<QAbstractButton>(kStopButton)->isEnabled() &&
                             control<QAbstractButton>(kCloseButton)->isEnabled();
        window->state().HighlightIndex = 2;
        click(kStopButton);
    });

    click(kCreateFileButton);

    ASSERT_TRUE(ranInside);
    EXPECT_TRUE(runningWhenClicked);
    const long long size = fileSize(path);
    EXPECT_GT(size, 0);
    EXPECT_LT(size, total);
    EXPECT_EQ(size % 1024, 0);
    EXPECT_EQ(control<QLabel>(kCounterLabel)->text(), QString::number(size));
    EXPECT_EQ(window->state().HighlightIndex, -1);
    EXPECT_FALSE(window->state().StopRequested);
    EXPECT_TRUE(idle());
    // The status bar says what the counter alone does not: the file is cut.
    EXPECT_EQ(statusNote(), "Stopped: " + path + " holds " + std::to_string(size) + " of " +
                                std::to_string(total) + " bytes and is incomplete");
    EXPECT_TRUE(dialogs.shown.empty());
    grabWindow("create_file_stopped.png");
}

TEST_F(WindowTest, RefusedRequestsAreAnsweredThroughTheDialogAndLeaveTheWindowIdle) {
    const struct {
        const char* name;
        bool existing;
        bool overwrite;
        std::int64_t freeBytes;
        core::MessageType type;
        std::string text;
    } cases[] = {
        {"existing file, overwrite off", true, false, std::int64_t{1} << 40,
         core::MessageType::Error, core::kFileExistsText},
        {"no space", false, true, 1000, core::MessageType::Warning, core::noSpaceText(1000)},
    };
    openWindow(fixedDrive);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.shown.clear();
        fixedDrive.freeBytes = c.freeBytes;
        const std::string path = folder.file(std::string(c.name) + ".bin");
        if (c.existing) {
            test_support::writeFile(path, "old");
        }
        typeTarget(path);
        typeSize(QStringLiteral("5"));
        control<QRadioButton>(kKbUnit)->click();
        control<QCheckBox>(kOverWriteBox)->setChecked(c.overwrite);

        click(kCreateFileButton);

        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].type, c.type);
        EXPECT_EQ(dialogs.shown[0].buttons, core::MessageButtons::Ok);
        EXPECT_EQ(dialogs.shown[0].text, c.text);
        EXPECT_EQ(fileSize(path), c.existing ? 3 : -1);
        EXPECT_EQ(control<QLabel>(kCounterLabel)->text(), QStringLiteral("0"));
        EXPECT_TRUE(idle());
        EXPECT_EQ(fixedDrive.drivesAsked.back(), "/");
    }
}

TEST_F(WindowTest, ClosingDuringARunWaitsForTheRunThenCloses) {
    // 16 MiB, on a volume of its own where one can be mounted.
    const test_support::ScratchVolume volume = test_support::ScratchVolume::tmpfs(24 << 20);
    const std::string path = test_support::fileOnVolumeOr(volume, folder.path(), "closing.bin");
    if (path.empty()) {
        GTEST_SKIP() << test_support::largeFileSkipReason(volume);
    }
    typeTarget(path);
    typeSize(QStringLiteral("16"));
    control<QRadioButton>(kMbUnit)->click();
    bool openAfterClose = false;
    std::string noteAfterClose;
    duringRun([&] {
        EXPECT_EQ(statusNote(), "");
        click(kCloseButton);
        openAfterClose = window->isVisible();
        // Said at once, while the run goes on: no box, which would hold the run.
        noteAfterClose = statusNote();
        grabWindow("closing_during_run.png");
    });

    click(kCreateFileButton);

    ASSERT_TRUE(ranInside);
    EXPECT_TRUE(openAfterClose);
    EXPECT_EQ(noteAfterClose, core::closeWaitsForRunText());
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(fileSize(path), 16LL << 20);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->commandRunning());
}

TEST_F(WindowTest, ClosingWhileIdleClosesAtOnce) {
    click(kCloseButton);
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
TEST_F(WindowTest, AfterARunTheFocusIsBackWhereItWasNeverOnClose) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    typeTarget(folder.file("focus.bin"));
    typeSize(QStringLiteral("3000"));
    window->rows().setRows({{folder.file("row.bin"), "1", "K", "A", true}});
    struct Case {
        const char* focused;     // the control that has the focus as the run starts
        const char* started;     // the button that starts it
        bool byKey;              // Space on the focused button, or a click that moves no focus
        const char* focusAfter;  // where the focus is once the run has ended
    };
    const Case cases[] = {
        {kCreateFileButton, kCreateFileButton, true, kCreateFileButton},
        {kCreateFilesButton, kCreateFilesButton, true, kCreateFilesButton},
        // Close had the focus already: it is not given back there, but to the size field.
        {kCloseButton, kCreateFileButton, false, kFileSizeField},
        {kCloseButton, kCreateFilesButton, false, kFileSizeField},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.started) + " with the focus on " + c.focused);
        auto* focused = control<QWidget>(c.focused);
        focused->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), focused);

        if (c.byKey)
            QTest::keyClick(focused, Qt::Key_Space);  // a run, as the keyboard starts it
        else
            control<QAbstractButton>(c.started)->click();

        EXPECT_TRUE(dialogs.shown.empty());
        EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(c.focusAfter));
        EXPECT_NE(QApplication::focusWidget(), control<QWidget>(kCloseButton));
        EXPECT_TRUE(window->isVisible()) << "a second Space would have closed the window";
        // FILLFORGE_GRAB_FOLDER keeps a picture of the window after each run.
        if (const char* grabFolder = std::getenv("FILLFORGE_GRAB_FOLDER"))
            window->grab().save(QString::fromLocal8Bit(grabFolder) + "/focus_after_" + c.started +
                                "_from_" + c.focused + ".png");
    }
}

TEST_F(WindowTest, AStopSignalMidRunKeepsTheWholeBlocksAndSavesTheListBeforeTheEnd) {
    // Logout (SIGHUP), shutdown (SIGTERM) and Ctrl-C in the terminal that started the program
    // (SIGINT): the run ends as STOP ends it, and the window closes with the list saved.
    test_support::ScratchVolume volume = test_support::ScratchVolume::tmpfs(1100LL << 20);
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    const std::string path = volume.mountPoint() + "/big.bin";
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        std::remove(path.c_str());
        std::remove(folder.file("fillforge.ini").c_str());
        openWindow(fixedDrive);
        gui::StopSignalWatch watch(*window);
        window->rows().setRows({{folder.file("kept.bin"), "1", "K", "A", true}});
        typeTarget(path);
        typeSize(QStringLiteral("1"));
        control<QRadioButton>(kGbUnit)->click();
        control<QCheckBox>(kArchiveBox)->setChecked(true);
        control<QCheckBox>(kReadOnlyBox)->setChecked(false);
        control<QCheckBox>(kHiddenBox)->setChecked(true);
        duringRun([signal] { std::raise(signal); });

        testing::internal::CaptureStderr();
        click(kCreateFileButton);
        const std::string errors = testing::internal::GetCapturedStderr();

        EXPECT_TRUE(ranInside);
        EXPECT_FALSE(window->isVisible()) << "the window did not close";
        const long long size = fileSize(path);
        // Told where nobody needs to answer: as the command line tells an interrupt.
        EXPECT_NE(errors.find("fillforge: Stopped: " + path + " holds " + std::to_string(size) +
                              " of 1073741824 bytes and is incomplete\n"),
                  std::string::npos)
            << errors;
        EXPECT_GT(size, 0);
        EXPECT_LT(size, 1LL << 30);
        EXPECT_EQ(size % 1024, 0);
        EXPECT_LE(test_support::allocatedBytes(path), size + 4096)
            << "the reservation was not given back";
        EXPECT_EQ(platform::systemFileSystem().attributes(path).value(),
                  platform::kAttributeArchive | platform::kAttributeHidden);
        EXPECT_NE(readFile(folder.file("fillforge.ini")).find("kept.bin"), std::string::npos);
        platform::forgetStopSignal();
    }
}

TEST_F(WindowTest, ASecondStopSignalEndsTheProgramAtOnce) {
    // A run that does not come back after the first signal (a hung network drive) must not keep
    // the program: the second one ends it as the signal does. In a child process of the test
    // program, started afresh, since it ends.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        EXPECT_EXIT(
            {
                gui::StopSignalWatch watch(*window);
                typeTarget(folder.file("hung.bin"));
                typeSize(QStringLiteral("4"));
                control<QRadioButton>(kMbUnit)->click();
                // Nothing ends the child's temporary folder after it: it goes first.
                duringRun([this, signal] {
                    std::filesystem::remove_all(folder.path());
                    std::raise(signal);
                    std::raise(signal);
                });
                click(kCreateFileButton);
                std::exit(0);
            },
            testing::KilledBySignal(signal), "");
    }
}

}  // namespace ui_test
