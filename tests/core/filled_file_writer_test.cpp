#include "core/filled_file_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_attributes.h"
#include "tests/support/file_inspection.h"
#include "tests/support/recording_file_system.h"
#include "tests/support/recording_window.h"
#include "tests/support/scratch_volume.h"
#include "tests/support/temp_folder.h"

namespace {

using test_support::allocatedBytes;
using test_support::fileSize;
using test_support::readFile;
using test_support::RecordingFileSystem;
using test_support::RecordingWindow;
using Call = RecordingFileSystem::Call;

class FilledFileWriterTest : public ::testing::Test {
protected:
    // Writes total bytes to the test file with the current window and inputs.
    core::WriteResult write(std::int64_t total) {
        const core::WriterInputs inputs{
            [this] { return window.fill; },
            [this] {
                ++attributeReads;
                attributeReadAtPump = window.pumps;
                return attributes;
            },
            [this] { return stop; },
        };
        return core::WriteFilledFile(files, path, total, 'A', inputs, window, writeSize, driveFill);
    }

    test_support::TempFolder folder;
    std::string path = folder.file("out.bin");
    RecordingFileSystem files;
    RecordingWindow window;
    std::uint32_t attributes = platform::kAttributeArchive;
    bool stop = false;
    std::size_t writeSize = 1024;
    std::optional<core::DriveFill> driveFill;
    int attributeReads = 0;
    int attributeReadAtPump = -1;
};

TEST_F(FilledFileWriterTest, WritesExactSizesInWholeBlocksAndReportsEveryBlock) {
    struct Case {
        std::int64_t total;
        std::vector<std::int64_t> counters;  // empty: every 1024 up to total
        std::vector<std::size_t> writes;     // sizes reaching the file layer
    };
    const std::int64_t fiveMiB = 5 * 1024 * 1024;
    const Case cases[] = {
        {0, {}, {}},
        {1, {1}, {1}},
        {1023, {1023}, {1023}},
        {1024, {1024}, {1024}},
        {1025, {1024, 1025}, {1024, 1}},
        {3000, {1024, 2048, 3000}, {1024, 1024, 952}},
        {fiveMiB, {}, std::vector<std::size_t>(5120, 1024)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        files = RecordingFileSystem();
        window = RecordingWindow();
        window.fill = U'x';

        ASSERT_FALSE(write(c.total).error.has_value());

        EXPECT_EQ(readFile(path), std::string(static_cast<std::size_t>(c.total), 'x'));
        std::vector<std::int64_t> counters = c.counters;
        if (c.total == fiveMiB)
            for (std::int64_t n = 1024; n <= c.total; n += 1024) counters.push_back(n);
        EXPECT_EQ(window.counters, counters);
        EXPECT_EQ(files.writeSizes(), c.writes);
        EXPECT_EQ(window.maximum, c.total / 1024);
        EXPECT_EQ(window.position, c.total / 1024);
        EXPECT_EQ(window.pumps, c.total / 1024);
        EXPECT_TRUE(files.openHandles().empty());
        EXPECT_EQ(files.attributes(path).value(), platform::kAttributeArchive);
    }
}

TEST_F(FilledFileWriterTest, StopCutsAtAWholeBlockAndStillSetsAttributesAndCloses) {
    window.onPump = [this](int pump) { stop = pump == 3; };
    attributes = platform::kAttributeHidden | platform::kAttributeSystem;

    ASSERT_FALSE(write(10 * 1024 + 500).error.has_value());

    EXPECT_EQ(fileSize(path), 3 * 1024);
    EXPECT_EQ(window.counters, (std::vector<std::int64_t>{1024, 2048, 3072}));
    EXPECT_EQ(attributeReads, 1);
    EXPECT_EQ(files.attributes(path).value(), attributes);
    EXPECT_TRUE(files.openHandles().empty());
}

TEST_F(FilledFileWriterTest, FillChangesDuringARunReachOnlyTheTail) {
    window.onPump = [this](int) { window.fill = U'B'; };
    ASSERT_FALSE(write(2048 + 10).error.has_value());
    EXPECT_EQ(readFile(path), std::string(2048, 'A') + std::string(10, 'B'));
}

TEST_F(FilledFileWriterTest, AnEmptiedFillFieldKeepsTheLastCharacter) {
    window.fill = U'z';
    window.onPump = [this](int) { window.fill = U'\0'; };
    ASSERT_FALSE(write(1024 + 3).error.has_value());
    EXPECT_EQ(readFile(path), std::string(1027, 'z'));
}

TEST_F(FilledFileWriterTest, ReplacesAnExistingReadOnlyFile) {
    test_support::writeFile(path, std::string(5000, 'o'));
    files.setAttributes(path, platform::kAttributeReadOnly);

    ASSERT_FALSE(write(10).error.has_value());

    EXPECT_EQ(readFile(path), std::string(10, 'A'));
    EXPECT_EQ(files.count(Call::Delete), 1u);
}

TEST_F(FilledFileWriterTest, AttributesComeAfterTheLastWriteAndBeforeTheClose) {
    attributes = platform::kAttributeReadOnly;
    ASSERT_FALSE(write(2048 + 100).error.has_value());

    // The attributes are asked for after the last block's pump and set once the buffered tail
    // has reached the file (a later write would mark an NTFS file Archive again), before the
    // close; the read-only file got its tail.
    EXPECT_EQ(attributeReadAtPump, 2);
    const std::vector<Call>& calls = files.calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(std::vector<Call>(calls.end() - 3, calls.end()),
              (std::vector<Call>{Call::Write, Call::SetAttributes, Call::Close}));
    EXPECT_EQ(files.writeSizes().back(), 100u);
    EXPECT_EQ(fileSize(path), 2148);
    EXPECT_EQ(files.attributes(path).value(), platform::kAttributeReadOnly);
}

TEST_F(FilledFileWriterTest, IoErrorsEndTheRunWithTheFileClosedAndTheReason) {
    struct Case {
        Call failing;
        int n;
        platform::OsError::Kind kind;
        platform::OsError::Operation operation;
        long long sizeAfter;
        bool attributesOnly;  // the file is complete; only its attribute step failed
    };
    using Kind = platform::OsError::Kind;
    using Operation = platform::OsError::Operation;
    const Case cases[] = {
        {Call::Kind, 1, Kind::Denied, Operation::Look, 3, false},  // nothing touched
        {Call::Create, 1, Kind::Denied, Operation::Open, -1,
         false},  // the old file gone, no new one
        {Call::Write, 3, Kind::Full, Operation::Write, 2048, false},
        {Call::Write, 4, Kind::Other, Operation::Write, 3072,
         false},  // the tail, before the attributes
        {Call::Close, 1, Kind::Other, Operation::Close, 3172, false},
        // The last attribute call is the one that applies the chosen bits, after the writing
        // (where the system removes no read-only file, Windows, one before it made the old
        // file writable).
        {Call::SetAttributes, platform::removalNeedsWritableFile() ? 2 : 1, Kind::Denied,
         Operation::SetAttributes, 3172, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.failing)) + " " + std::to_string(c.n));
        files = RecordingFileSystem();
        files.failCall(c.failing, c.n, c.kind);
        test_support::writeFile(path, "old");  // an old file, which the run replaces

        const core::WriteResult result = write(3 * 1024 + 100);

        EXPECT_EQ(result.error.has_value(), !c.attributesOnly);
        EXPECT_EQ(result.attributeError.has_value(), c.attributesOnly);
        const platform::MaybeError& error = c.attributesOnly ? result.attributeError : result.error;
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->kind, c.kind);
        EXPECT_EQ(error->operation, c.operation);
        EXPECT_EQ(error->path, path);
        EXPECT_NE(error->describe().find(path), std::string::npos);
        EXPECT_TRUE(files.openHandles().empty());
        EXPECT_EQ(fileSize(path), c.sizeAfter);
    }
}

TEST_F(FilledFileWriterTest, OpenFailureInAMissingFolderNamesTheRealReason) {
    path = folder.file("no-such-folder/out.bin");
    const platform::MaybeError error = write(100).error;
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind, platform::OsError::Kind::Missing);
    EXPECT_EQ(error->describe(), "Cannot open \"" + path + "\": No such file or directory");
}

TEST_F(FilledFileWriterTest, ACutRunGivesBackTheSpaceReservedPastWhatItWrote) {
    // The reservation is of a size the volume bounds, never of the real disk; the volume keeps
    // more than 64 MiB free besides, so that only a window stays reserved. ext4, which holds
    // what is reserved (tmpfs holds nothing: its free count is exact).
    test_support::ScratchVolume volume = test_support::ScratchVolume::ext4Image(192 << 20, "CUT");
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    path = volume.mountPoint() + "/out.bin";
    struct Case {
        const char* name;
        std::function<void()> cut;
    };
    const Case cases[] = {
        {"stop", [this] { window.onPump = [this](int pump) { stop = pump == 3; }; }},
        {"write error", [this] { files.failCall(Call::Write, 4, platform::OsError::Kind::Other); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files = RecordingFileSystem();
        window = RecordingWindow();
        stop = false;
        c.cut();

        write(64 << 20);

        EXPECT_EQ(fileSize(path), 3 * 1024);
        EXPECT_LT(allocatedBytes(path), 1 << 20) << "64 MiB were reserved";
        // The whole size once to see that it fits, then the first window ahead of the writing.
        EXPECT_EQ(files.count(Call::Reserve), 2u);
    }
}

TEST_F(FilledFileWriterTest, OnlyAWindowAheadOfTheWritingStaysReserved) {
    test_support::ScratchVolume volume = test_support::ScratchVolume::ext4Image(160 << 20, "AHEAD");
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    path = volume.mountPoint() + "/out.bin";
    // What a run killed at any moment would leave allocated to its file.
    constexpr std::int64_t kWindow = platform::BufferedOutputFile::kReservationWindow;
    std::int64_t mostAhead = 0;
    window.onPump = [&](int pump) {
        const std::int64_t written = static_cast<std::int64_t>(pump) * 1024;
        mostAhead = std::max<std::int64_t>(mostAhead, allocatedBytes(path) - written);
    };
    writeSize = 1024 * 1024;

    ASSERT_FALSE(write(40 << 20).error.has_value());

    EXPECT_EQ(fileSize(path), 40 << 20);
    // The allocated count holds the blocks of the file's extent map too: a few KiB, more when
    // writeback on a busy machine split the file into more extents.
    constexpr std::int64_t kMapBlocks = 64 << 10;
    EXPECT_GT(mostAhead, 0) << "nothing was reserved ahead";
    EXPECT_LE(mostAhead, kWindow + static_cast<std::int64_t>(writeSize) + kMapBlocks);
    EXPECT_GE(allocatedBytes(path), 40 << 20);
    EXPECT_LE(allocatedBytes(path), (40 << 20) + kMapBlocks) << "reserved space was kept";
}

TEST_F(FilledFileWriterTest, AFileThatTakesNearlyAllOfItsDriveKeepsItsWholeReservation) {
    // Space given back is not free again at once on every file system: a file that leaves less
    // than 64 MiB free keeps all of what it found room for, so that it really gets it.
    test_support::ScratchVolume volume = test_support::ScratchVolume::ext4Image(64 << 20, "WHOLE");
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    path = volume.mountPoint() + "/out.bin";
    std::int64_t leastAhead = 64 << 20;
    window.onPump = [&](int pump) {
        const std::int64_t written = static_cast<std::int64_t>(pump) * 1024;
        leastAhead = std::min<std::int64_t>(leastAhead, allocatedBytes(path) - written);
    };
    writeSize = 1024 * 1024;

    ASSERT_FALSE(write(40 << 20).error.has_value());

    EXPECT_GE(leastAhead, 0);
    EXPECT_EQ(files.count(Call::Reserve), 1u);
    EXPECT_EQ(fileSize(path), 40 << 20);
}

TEST_F(FilledFileWriterTest, AFileThatCannotFitIsRefusedBeforeItsFirstBlock) {
    files.failCall(Call::Reserve, 1,
                   platform::OsError::Kind::Full);  // the double answers half the request

    const core::WriteResult result = write(10 * 1024);

    EXPECT_FALSE(result.error.has_value());
    ASSERT_TRUE(result.room.has_value());
    EXPECT_EQ(*result.room, 5 * 1024);
    EXPECT_EQ(files.count(Call::Write), 0u);
    EXPECT_EQ(fileSize(path), -1) << "no empty file is left behind";
    EXPECT_TRUE(files.openHandles().empty());
}

TEST_F(FilledFileWriterTest, LargeWritesStillCountStopAndEndInWholeBlocks) {
    // The command line's 1 MiB writes: blocks are counted and stopped one by one as before, and
    // a stopped file holds exactly the blocks counted once its buffer reaches the file at close.
    const struct {
        std::int64_t total;
        int stopAtPump;  // 0: no stop
        std::int64_t size;
        std::vector<std::size_t> writes;
    } cases[] = {
        {3000, 0, 3000, {3000}},
        {10 * 1024 + 500, 3, 3 * 1024, {3 * 1024}},
        {3 * 1024 * 1024 + 1, 0, 3 * 1024 * 1024 + 1, {1 << 20, 1 << 20, 1 << 20, 1}},
        {3 * 1024 * 1024, 1500, 1500 * 1024, {1 << 20, 476 * 1024}},
    };
    writeSize = 1024 * 1024;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        files = RecordingFileSystem();
        window = RecordingWindow();
        stop = false;
        window.onPump = [this, &c](int pump) { stop = pump == c.stopAtPump; };

        ASSERT_FALSE(write(c.total).error.has_value());

        EXPECT_EQ(fileSize(path), c.size);
        EXPECT_EQ(files.writeSizes(), c.writes);
        EXPECT_EQ(window.counters.back(), c.size);
        EXPECT_EQ(window.pumps, c.size / 1024);
        EXPECT_EQ(files.attributes(path).value(), attributes);
        EXPECT_TRUE(files.openHandles().empty());
    }
}

TEST_F(FilledFileWriterTest, ADriveFillTakesWhatTheDriveReallyHas) {
    // A 1 MiB tmpfs asked for 4 MiB: the reservation finds the room, or, where nothing can be
    // reserved, the file is written until the drive is full; what keepBack asks is left free.
    // Either way it is no error, the file gets its attributes and the counter says what it holds.
    test_support::ScratchVolume volume = test_support::ScratchVolume::tmpfs(1 << 20);
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    path = volume.mountPoint() + "/fill.bin";
    struct Case {
        const char* name;
        bool reserves;
        std::int64_t keepBack;
        std::int64_t size;
    };
    const Case cases[] = {
        {"reserved", true, 0, 1 << 20},
        {"reserved, room kept for the attributes", true, 8192, (1 << 20) - 8192},
        {"written until full", false, 0, 1 << 20},
    };
    writeSize = 64 * 1024;
    attributes = platform::kAttributeArchive | platform::kAttributeHidden;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(path.c_str());
        files = RecordingFileSystem();
        window = RecordingWindow();
        // A file system that cannot reserve: the double answers the full size, as unknown.
        if (!c.reserves) files.answerReservationsAsUnknown();
        driveFill = core::DriveFill{c.keepBack};

        const core::WriteResult result = write(4 << 20);

        EXPECT_FALSE(result.error.has_value()) << result.error->describe();
        EXPECT_FALSE(result.room.has_value());
        EXPECT_EQ(fileSize(path), c.size);
        EXPECT_EQ(result.bytesInFile, c.size);
        EXPECT_EQ(window.counters.back(), c.size);
        EXPECT_EQ(files.attributes(path).value(), attributes);
        EXPECT_TRUE(files.openHandles().empty());
    }
}

TEST_F(FilledFileWriterTest, ADriveFillWithNothingLeftToHoldIsRefusedAndMakesNoFile) {
    // Another fill took the drive between the figure and the run: the most this fill may hold
    // is 0. It is refused as one that got no byte, not made as an empty file that "succeeded".
    driveFill = core::DriveFill{};

    const core::WriteResult result = write(0);

    EXPECT_FALSE(result.error.has_value());
    ASSERT_TRUE(result.room.has_value());
    EXPECT_EQ(*result.room, 0);
    EXPECT_EQ(fileSize(path), -1);
    EXPECT_TRUE(files.calls().empty() || files.calls() == std::vector<Call>{Call::Kind});
}

TEST_F(FilledFileWriterTest, AFillThatLeavesItsDriveWithRoomSaysWhatIsStillFree) {
    // The test folder's drive has far more room than 4 MiB. A file that took almost none of it
    // (compressed) left that room: that is said. One that took the room of its bytes did not (a
    // fill running at once holds the rest), nor need a fill of a size asked for (the Disk Info
    // figure) or cut to a limit end with its drive full.
    struct Case {
        const char* name;
        bool mayLeaveRoom;
        std::optional<std::int64_t> taken;  // nothing: what the file really takes
        bool told;
    };
    const Case cases[] = {
        {"a compressed fill", false, 64 * 1024, true},
        {"a fill beside another", false, std::nullopt, false},
        {"a compressed fill of a size asked for", true, 64 * 1024, false},
    };
    writeSize = 64 * 1024;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(path.c_str());
        files = RecordingFileSystem();
        files.answerSpaceTaken(c.taken);
        driveFill = core::DriveFill{0, c.mayLeaveRoom};

        const core::WriteResult result = write(4 << 20);

        EXPECT_FALSE(result.error.has_value());
        EXPECT_EQ(fileSize(path), 4 << 20);
        EXPECT_EQ(result.freeAfterFill.has_value(), c.told);
        EXPECT_GT(result.freeAfterFill.value_or(2 << 20), 1 << 20);
    }
}

TEST_F(FilledFileWriterTest, AWriteErrorLeavesTheCounterAtWhatTheFileHolds) {
    // With 64 KiB writes the counter runs ahead of what reached the file; after the failed
    // write it says what the file really holds.
    writeSize = 64 * 1024;
    files.failCall(Call::Write, 2, platform::OsError::Kind::Other);

    const core::WriteResult result = write(1 << 20);

    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(fileSize(path), 64 * 1024);
    EXPECT_EQ(result.bytesInFile, 64 * 1024);
    EXPECT_EQ(window.counters.back(), 64 * 1024);
}

}  // namespace

namespace {

// What the writer asks of the file layer: the target looked at once (not at all when the caller
// hands over its own look), a new file made with one call, a small file written without a
// reservation of its own.
TEST_F(FilledFileWriterTest, EachTargetIsLookedAtOnceAndANewFileIsMadeWithOneCall) {
    struct Case {
        const char* name;
        bool oldFile;
        std::int64_t total;
        bool seenByCaller;
        std::vector<Call> calls;
    };
    const Case cases[] = {
        {"new, one write",
         false,
         1024,
         false,
         {Call::Kind, Call::Create, Call::Write, Call::SetAttributes, Call::Close}},
        {"new, looked at by the caller",
         false,
         1024,
         true,
         {Call::Create, Call::Write, Call::SetAttributes, Call::Close}},
        {"new, three writes",
         false,
         3072,
         false,
         {Call::Kind, Call::Create, Call::Reserve, Call::Write, Call::Write, Call::Write,
          Call::SetAttributes, Call::Close}},
        {"replacing a file",
         true,
         1024,
         false,
         {Call::Kind, Call::Delete, Call::Create, Call::Write, Call::SetAttributes, Call::Close}},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        // Only where a read-only file cannot be removed (Windows) is the old file made writable
        // first; elsewhere nothing but its removal touches it (a hard link may be its other name).
        if (c.oldFile && platform::removalNeedsWritableFile())
            c.calls.insert(c.calls.begin() + 1, Call::SetAttributes);
        std::remove(path.c_str());
        if (c.oldFile) test_support::writeFile(path, "old");
        files = RecordingFileSystem();
        const core::WriterInputs inputs{[] { return U'A'; }, [] { return 0x20u; },
                                        [] { return false; }};
        std::optional<platform::Result<platform::EntryKind>> seen;
        if (c.seenByCaller)
            seen = platform::Result<platform::EntryKind>(platform::EntryKind::Missing);

        const core::WriteResult result = core::WriteFilledFile(files, path, c.total, 'A', inputs,
                                                               window, 1024, std::nullopt, seen);

        EXPECT_FALSE(result.error.has_value()) << result.error->describe();
        EXPECT_EQ(files.calls(), c.calls);
        EXPECT_EQ(fileSize(path), c.total);
    }
}

// A file of one write is not reserved: when that write finds the drive full, the file is
// refused as a reservation would have refused it, with the room there is, and nothing is left.
TEST_F(FilledFileWriterTest, AFileOfOneWriteOnAFullDriveIsRefusedWithTheRoomThereIs) {
    test_support::ScratchVolume volume = test_support::ScratchVolume::tmpfs(64 * 1024);
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    test_support::writeFile(volume.mountPoint() + "/taken", std::string(64 * 1024 - 512, 't'));
    path = volume.mountPoint() + "/out.bin";

    const core::WriteResult result = write(1024);

    EXPECT_FALSE(result.error.has_value()) << result.error->describe();
    ASSERT_TRUE(result.room.has_value());
    EXPECT_LT(*result.room, 1024);
    EXPECT_EQ(files.count(Call::Reserve), 0u);
    EXPECT_EQ(fileSize(path), -1) << "nothing is left behind";
    EXPECT_TRUE(files.openHandles().empty());
}

}  // namespace
