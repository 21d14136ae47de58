/*
 * Drives runSingleFileCommand through a fixture that hands recording doubles for the file system,
 * drive space, dialogs and window to one CommandContext, then checks what reached the disk, the
 * messages shown and the calls recorded. Each test first shapes the doubles, such as the fill
 * character, the free bytes, a failing call or a hook run on each pump, and then calls run() once
 * or more with an amount and a unit. The request reads the fixture's attributes field through a
 * callback, and expectIdle() checks the window's state after finished, stopped and failed runs
 * alike. Each refusal is expected to show exactly one Ok message and to leave the target as it
 * was.
 */
#include "core/single_file_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "core/attribute_letters.h"
#include "platform/file_attributes.h"
#include "tests/support/file_inspection.h"
#include "tests/support/fixed_drive_space.h"
#include "tests/support/recording_file_system.h"
#include "tests/support/recording_window.h"
#include "tests/support/temp_folder.h"

namespace {

using core::MessageButtons;
using core::MessageType;
using core::SizeUnit;
using test_support::fileSize;
using Call = test_support::RecordingFileSystem::Call;

// A drive per target ("drive-of:" and the target), to see which drive a command asks for.
test_support::FixedDriveSpace namingDrivesByTarget() {
    test_support::FixedDriveSpace drive;
    // A whole GiB free, so only the tests that lower freeBytes reach the space refusal.
    drive.freeBytes = 1 << 30;
    // Each target gets its own drive name, so drivesAsked records which path the command asked the
    // free space of.
    drive.driveOfTarget = [](const std::string& target) { return "drive-of:" + target; };
    return drive;
}

class SingleFileCommandTest : public ::testing::Test {
protected:
    void run(std::int64_t amount, SizeUnit unit, bool overwrite = true) {
        // The attributes are read through the lambda when the command asks for them, so a test can
        // change the field between runs and the next run uses the new bits.
        core::SingleFileRequest request{target, amount, unit, overwrite,
                                        [this] { return attributes; }};
        core::runSingleFileCommand(context, request);
    }
    // The window ended idle, as after every run or refusal.
    void expectIdle() {
        EXPECT_FALSE(window.running);
        EXPECT_EQ(window.position, 0);
        // A stop request must not outlive its run, or the next run would stop at its first pump.
        EXPECT_FALSE(state.StopRequested);
    }

    test_support::TempFolder folder;
    // Members are built in declaration order, so folder exists before target is named inside it,
    // and context below is built after every double it is given.
    std::string target = folder.file("big.bin");
    test_support::RecordingFileSystem files;
    test_support::FixedDriveSpace drive = namingDrivesByTarget();
    test_support::RecordingDialogs dialogs;
    test_support::RecordingWindow window;
    core::AppState state;
    core::CommandContext context{files, drive, dialogs, window, state};
    std::uint32_t attributes = platform::kAttributeArchive;
};

TEST_F(SingleFileCommandTest, WritesTheFileAndReturnsToIdle) {
    window.fill = U'A';
    run(5, SizeUnit::KiB);

    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(test_support::readFile(target), std::string(5120, 'A'));
    EXPECT_EQ(window.counters.front(), 0);
    // 5 KiB of 'A' is 5120 bytes, and the counter runs from 0 up to that.
    EXPECT_EQ(window.counters.back(), 5120);
    EXPECT_EQ(window.runningChanges, (std::vector<bool>{true, false}));
    EXPECT_EQ(state.CurrentFileName, target);
    // The free space is asked exactly once, and for the target's own drive.
    EXPECT_EQ(drive.drivesAsked, (std::vector<std::string>{"drive-of:" + target}));
    expectIdle();
}

TEST_F(SingleFileCommandTest, RefusalsShowTheirExactTextAndTouchNothing) {
    struct Case {
        const char* name;
        bool existing;
        bool overwrite;
        std::int64_t freeBytes;
        std::int64_t amount;
        SizeUnit unit;
        char32_t fill;
        MessageType type;
        std::string text;
    };
    // For the overflow case, max / 1024 + 1 is 9007199254740992, and times 1024 that is 2^63, one
    // past the largest int64, so the byte count cannot be formed.
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    const Case cases[] = {
        // The existence check comes first, even when space is short too.
        {"exists", true, false, 0, 5, SizeUnit::KiB, U'A', MessageType::Error,
         "File Allready Exist !!"},
        {"no figures", false, true, 0, 0, SizeUnit::Bytes, U'A', MessageType::Warning,
         "No space on disk for this file size\n\rThere is max space of 0 Bytes"},
        {"one byte short", false, true, 5119, 5, SizeUnit::KiB, U'A', MessageType::Warning,
         "No space on disk for this file size\n\rThere is max space of 5119 Bytes"},
        {"overflow", false, true, max, max / 1024 + 1, SizeUnit::KiB, U'A', MessageType::Error,
         "File size out of range: 9007199254740992 x 1024 Bytes"},
        {"negative", false, true, max, -1, SizeUnit::Bytes, U'A', MessageType::Error,
         "File size out of range: -1 x 1 Bytes"},
        {"empty fill", false, true, max, 1, SizeUnit::Bytes, U'\0', MessageType::Warning,
         "Fill Char is empty: type the character to fill the file with"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::writeFile(target, "old");
        if (!c.existing) std::remove(target.c_str());
        dialogs.shown.clear();
        // A fresh window, so runningChanges and counters from the case before don't carry over.
        window = test_support::RecordingWindow();
        window.fill = c.fill;
        drive.freeBytes = c.freeBytes;

        run(c.amount, c.unit, c.overwrite);

        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].type, c.type);
        EXPECT_EQ(dialogs.shown[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(dialogs.shown[0].text, c.text);
        EXPECT_EQ(fileSize(target), c.existing ? 3 : -1);
        EXPECT_TRUE(window.runningChanges.empty());
    }
    // Across every case nothing was opened or deleted: each refusal is decided before the file
    // system is used.
    EXPECT_EQ(files.count(Call::Open), 0u);
    EXPECT_EQ(files.count(Call::Delete), 0u);
}

TEST_F(SingleFileCommandTest, AReplacedFileCountsItsOwnSpaceAsRoomAndIsKeptWhenRefused) {
    // The free figure is taken before the old file goes, which gives its space back.
    test_support::writeFile(target, std::string(64 * 1024, 'o'));
    // At least the 64 KiB written; the exact figure is what the fake says deleting would free.
    const std::int64_t freed = files.spaceFreedByDeleting(target);
    ASSERT_GE(freed, 64 * 1024);
    drive.freeBytes = 8 * 1024;

    // 8 KiB free plus the 64 KiB freed covers 72 KiB, so this run passes only because the old
    // file's space counts as room.
    run(64 + 8, SizeUnit::KiB);
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown[0].text;
    EXPECT_EQ(fileSize(target), 72 * 1024);

    test_support::writeFile(target, std::string(64 * 1024, 'o'));
    run(1, SizeUnit::GiB);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // The refusal quotes the free figure plus the freed space, and the old content stays in place.
    EXPECT_EQ(dialogs.shown[0].text, core::noSpaceText(8 * 1024 + freed));
    EXPECT_EQ(test_support::readFile(target), std::string(64 * 1024, 'o'));
}

TEST_F(SingleFileCommandTest, AFillWithNoSingleByteFormIsRefused) {
#ifdef _WIN32
    // Omega has no form in Windows-1252, and must not be written as its "best fit", "O".
    window.fill = U'\u03A9';
    const std::string refusal = "Fill Char U+03A9 has no single-byte form";
#else
    window.fill = U'\u20AC';  // the euro sign has no one-byte form in the C or UTF-8 character set
    const std::string refusal = "Fill Char U+20AC has no single-byte form";
#endif
    run(1, SizeUnit::Bytes);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // rfind with position 0 tests that the message starts with the refusal.
    EXPECT_EQ(dialogs.shown[0].text.rfind(refusal, 0), 0u) << dialogs.shown[0].text;
    // It says what would do.
    EXPECT_NE(
        dialogs.shown[0].text.find("the ASCII characters U+0001 to U+007F have one, such as A"),
        std::string::npos)
        << dialogs.shown[0].text;
    EXPECT_EQ(fileSize(target), -1);
}

TEST_F(SingleFileCommandTest, EqualFreeSpaceIsEnoughAndAmountZeroMakesAnEmptyFile) {
    // Exactly 2 KiB free for a 2 KiB file: equal space is accepted, where the "one byte short"
    // case above is refused.
    drive.freeBytes = 2048;
    run(2, SizeUnit::KiB);
    EXPECT_EQ(fileSize(target), 2048);

    attributes = platform::kAttributeHidden;
    // Zero of any unit is an empty file, and its attributes are still stored.
    run(0, SizeUnit::GiB);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(fileSize(target), 0);
    EXPECT_EQ(files.attributes(target).value(),
              test_support::shownAttributeBits(platform::kAttributeHidden));
}

TEST_F(SingleFileCommandTest, ATargetWithoutFileNameDoesNothingAtAll) {
    // An empty path and a folder path ending in "/" both lack a file name: no message, no drive
    // query and no file-system call follow.
    for (const std::string& text : {std::string(), folder.path() + "/"}) {
        target = text;
        run(1, SizeUnit::Bytes);
    }
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(drive.drivesAsked.empty());
    EXPECT_TRUE(files.calls().empty());
}

TEST_F(SingleFileCommandTest, StopClearsAndTheWindowGoesIdle) {
    window.onPump = [this](int pump) {
        // Stop is raised at the second pump, so the file keeps what was written before, 2048 of
        // the 10240 bytes asked.
        if (pump == 2) state.StopRequested = true;
    };
    run(10, SizeUnit::KiB);
    EXPECT_EQ(fileSize(target), 2048);
    expectIdle();
}

TEST_F(SingleFileCommandTest, AnIoErrorIsShownAfterTheWindowIsIdleAgain) {
    files.failCall(Call::Write, 2, platform::OsError::Kind::Full);
    // Every pump during the run must see the window running, so the error message can only come
    // once the run has ended.
    window.onPump = [this](int) { EXPECT_TRUE(window.running); };

    run(3, SizeUnit::KiB);

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].type, MessageType::Error);
    EXPECT_EQ(dialogs.shown[0].text, "Cannot write \"" + target + "\": No space left on device");
    EXPECT_EQ(window.runningChanges, (std::vector<bool>{true, false}));
    // The failed write must leave no handle open.
    EXPECT_TRUE(files.openHandles().empty());
    EXPECT_EQ(fileSize(target), 1024);
    expectIdle();
}

TEST_F(SingleFileCommandTest, EveryAttributeCombinationIsStoredAndReplacesTheLastFile) {
    // One path for all sixteen, so every run also replaces the file the run before made, a
    // read-only one half of the time. As an ordinary user the tag must go on before the write
    // bits are cleared.
    for (unsigned mask = 0; mask < 16; ++mask) {
        // The four mask bits pick Archive, ReadOnly, Hidden and System, so the sixteen masks cover
        // every combination.
        const core::AttributeChoice choice{(mask & 1 ? platform::kAttributeArchive : 0) |
                                           (mask & 2 ? platform::kAttributeReadOnly : 0) |
                                           (mask & 4 ? platform::kAttributeHidden : 0) |
                                           (mask & 8 ? platform::kAttributeSystem : 0)};
        SCOPED_TRACE("letters \"" + core::attributeLetters(choice) + "\"");
        attributes = core::attributeBits(choice);
        dialogs.shown.clear();

        run(3, SizeUnit::Bytes);

        ASSERT_TRUE(dialogs.shown.empty()) << dialogs.shown[0].text;
        EXPECT_EQ(test_support::readFile(target), "AAA");
#ifdef _WIN32
        const std::string tag =
            test_support::dosAttributeTextOf(test_support::shownAttributeBits(attributes));
#else
        // No tag for no attributes on a new file: none was there.
        const std::string tag = attributes == 0 ? "" : test_support::dosAttributeTextOf(attributes);
#endif
        EXPECT_EQ(test_support::dosAttributeText(target), tag);
        const int mode = test_support::modeBits(target);
        // Read Only clears every write bit (0222); otherwise at least the owner's write bit (0200)
        // stays set.
        if (choice.bits & platform::kAttributeReadOnly)
            EXPECT_EQ(mode & 0222, 0);
        else
            EXPECT_NE(mode & 0200, 0);
    }
}

TEST_F(SingleFileCommandTest, AFailedAttributeStepIsAWarningAboutTheWholeFile) {
    // The first SetAttributes call fails: the file stays written at 2048 bytes and only a warning
    // is shown.
    files.failCall(Call::SetAttributes, 1,
                   platform::OsError::Kind::Other);  // a new file: the first call is its own

    run(2, SizeUnit::KiB);

    EXPECT_EQ(fileSize(target), 2048);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].type, MessageType::Warning);
    EXPECT_EQ(dialogs.shown[0].text,
              "Cannot set the attributes of \"" + target + "\": Input/output error");
    expectIdle();
}

TEST_F(SingleFileCommandTest, AFileTheDriveCannotHoldAfterAllIsRefusedWithTheRoomThereIs) {
    // With the reservation answered at half of 8 KiB, the refusal quotes 4096 bytes and no file is
    // left behind.
    files.failCall(Call::Reserve, 1,
                   platform::OsError::Kind::Full);  // the double answers half the request

    run(8, SizeUnit::KiB);

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].type, MessageType::Warning);
    EXPECT_EQ(dialogs.shown[0].text,
              "No space on disk for this file size\n\rThere is max space of 4096 Bytes");
    EXPECT_EQ(fileSize(target), -1);
    expectIdle();
}

}  // namespace
