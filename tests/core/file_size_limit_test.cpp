// Files larger than their drive (FAT) or this process (ulimit -f) may make are refused before
// anything is touched; a drive fill is made as large as the limit allows instead, and says so.
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <optional>
#include <string>

#include "core/run/batch_command.h"
#include "core/run/file_run.h"
#include "core/run/single_file_command.h"
#include "platform/file_attributes.h"
#include "tests/support/file_inspection.h"
#include "tests/support/fixed_drive_space.h"
#include "tests/support/recording_file_system.h"
#include "tests/support/recording_window.h"
#ifndef _WIN32
#include "tests/support/scratch_volume.h"
#endif
#include "tests/support/temp_folder.h"
#include "tests/support/vector_file_list.h"

namespace {

using core::MessageType;
using platform::FileSizeLimit;
using test_support::fileSize;
using Call = test_support::RecordingFileSystem::Call;

// Every test shares one context built on these doubles; the limit a file is checked against is
// whatever `files` is told to answer with answerFileSizeLimit.
class FileSizeLimitTest : public ::testing::Test {
protected:
    test_support::TempFolder folder;
    // Members are made in the order they are declared, so `folder` exists before `target` asks it
    // for a path.
    std::string target = folder.file("big.bin");
    test_support::RecordingFileSystem files;
    test_support::FixedDriveSpace drive;
    test_support::RecordingDialogs dialogs;
    test_support::RecordingWindow window;
    core::AppState state;
    // The context holds these members, so it is declared after all of them.
    core::CommandContext context{files, drive, dialogs, window, state};
};

constexpr FileSizeLimit kFat{platform::kFatLargestFile, FileSizeLimit::Reason::FatDrive};
constexpr FileSizeLimit kUlimit{4096, FileSizeLimit::Reason::ProcessLimit};
// The dialogs must show these reasons word for word, after the path and its prefix.
const std::string kFatWhy =
    "its drive is FAT, whose files hold at most 4294967295 bytes (4 GiB less one byte)";
const std::string kUlimitWhy =
    "this program may make files of at most 4096 bytes (its file size limit, ulimit -f)";

TEST_F(FileSizeLimitTest, CreateFileOverTheLimitIsRefusedUntouchedAndAFillIsCutToIt) {
    // A slip in a limit would write the refused file whole: the files go to a volume of a few
    // MiB, and a case asking for more is left out where none can be mounted.
#ifndef _WIN32
    const test_support::ScratchVolume volume = test_support::ScratchVolume::tmpfs(8 << 20);
    // When the 8 MiB tmpfs mounts (8 << 20), `target` moves onto it. A file wrongly written whole
    // then fills that small volume, not the real drive.
    const bool onSmallVolume = volume.ready();
    const std::string noSmallVolume = volume.skipReason();
    if (onSmallVolume) target = volume.mountPoint() + "/big.bin";
#else
    const bool onSmallVolume = false;
    const std::string noSmallVolume = "no scratch volume here; the Linux round has this case";
#endif
    struct Case {
        const char* name;
        FileSizeLimit limit;
        std::int64_t bytes;
        bool fillDrive;
        std::optional<MessageType> type;
        std::string text;     // after "Cannot create "path": " or ""path": "
        // `sizeAfter` is what fileSize reports afterwards: 3 means the old "old" file is left as
        // it was, 4096 means a file of exactly the limit was made.
        long long sizeAfter;  // 3: the old file, untouched
    };
    // Against the 4096 limit: 4097 bytes is refused with an Error and the old file kept. 4096
    // passes silently. A 1 MiB drive fill is made at 4096 bytes with an Information message.
    const Case cases[] = {
        {"FAT, 4 GiB", kFat, std::int64_t{1} << 32, false, MessageType::Error, kFatWhy, 3},
        {"ulimit, one byte over", kUlimit, 4097, false, MessageType::Error, kUlimitWhy, 3},
        {"ulimit, at the limit", kUlimit, 4096, false, std::nullopt, "", 4096},
        {"ulimit, a drive fill", kUlimit, 1 << 20, true, MessageType::Information,
         kUlimitWhy + ": the file is made that size", 4096},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Of these cases, only the FAT one (1 << 32 bytes) is over 4 MiB, so without a small
        // volume only it is skipped.
        if (!onSmallVolume && c.bytes > (4 << 20)) {
            std::cout << "[  SKIPPED ] " << c.name << ": " << noSmallVolume << "\n";
            continue;
        }
        // Each case starts again from the 3-byte old file and no dialogs. `files` carries its call
        // counts over, so deletes are measured as a difference.
        test_support::writeFile(target, "old");
        dialogs.shown.clear();
        files.answerFileSizeLimit(c.limit);
        const std::size_t deletesBefore = files.count(Call::Delete);
        core::SingleFileRequest request{target, c.bytes, core::SizeUnit::Bytes, true,
                                        [] { return platform::kAttributeArchive; }};
        if (c.fillDrive) request.fillDrive = core::DriveFill{};

        core::runSingleFileCommand(context, request);

        if (c.type) {
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(dialogs.shown[0].type, *c.type);
            // A refusal is worded "Cannot create "path": reason". A cut drive fill is reported as
            // ""path": reason: the file is made that size".
            const std::string start = c.fillDrive ? "\"" : "Cannot create \"";
            EXPECT_EQ(dialogs.shown[0].text, start + target + "\": " + c.text);
        } else {
            EXPECT_TRUE(dialogs.shown.empty());
        }
        EXPECT_EQ(fileSize(target), c.sizeAfter);
        // A refused file keeps its old content and no Delete was issued for it, so the refusal
        // came before anything was touched.
        if (c.sizeAfter == 3) {
            EXPECT_EQ(test_support::readFile(target), "old");
            EXPECT_EQ(files.count(Call::Delete), deletesBefore);
        }
    }
    EXPECT_FALSE(window.running);
}

TEST_F(FileSizeLimitTest, AFillOnALargeFatDriveIsOfTheLargestSizeFatAllows) {
    files.answerFileSizeLimit(kFat);

    // For a fill (last argument true), 7 GiB (7 << 30) is cut to the FAT limit and told once. A
    // non-fill request of exactly the limit passes unchanged and adds no dialog, since one dialog
    // is seen in all.
    EXPECT_EQ(core::sizeWithinLimit(context, target, std::int64_t{7} << 30, true),
              platform::kFatLargestFile);
    EXPECT_EQ(core::sizeWithinLimit(context, target, platform::kFatLargestFile, false),
              platform::kFatLargestFile);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              "\"" + target + "\": " + kFatWhy + ": the file is made that size");
    // sizeWithinLimit only works out the size; it makes no file.
    EXPECT_EQ(fileSize(target), -1);
}

TEST_F(FileSizeLimitTest, ABatchRowOverTheLimitIsNamedAndSkippedAndTheRestAreMade) {
    files.answerFileSizeLimit(kUlimit);
    const std::string over = folder.file("over.bin");
    const std::string within = folder.file("within.bin");
    test_support::writeFile(over, "old");
    test_support::VectorFileList rows;
    // Row 1 asks 4097 bytes, one over the limit. Row 2 asks 4 K, exactly 4096, so only the first
    // is refused.
    rows.entries = {{over, "4097", "B", "A", true}, {within, "4", "K", "A", true}};

    core::runBatchCommand(context, rows, [] { return true; });

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].type, MessageType::Error);
    // The message counts rows from 1, although `over` is the entry at index 0.
    EXPECT_EQ(dialogs.shown[0].text, "Row 1 (" + over + "): " + kUlimitWhy);
    EXPECT_EQ(test_support::readFile(over), "old");
    EXPECT_EQ(fileSize(within), 4096);
}

}  // namespace
