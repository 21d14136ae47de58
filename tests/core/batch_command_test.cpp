#include "core/run/batch_command.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/run/creation_texts.h"
#include "platform/file_attributes.h"
#include "tests/support/file_inspection.h"
#include "tests/support/fixed_drive_space.h"
#include "tests/support/recording_file_system.h"
#include "tests/support/recording_window.h"
#include "tests/support/temp_folder.h"
#include "tests/support/vector_file_list.h"

namespace {

using core::FileEntry;
using test_support::fileSize;
using Call = test_support::RecordingFileSystem::Call;

class BatchCommandTest : public ::testing::Test {
protected:
    std::string file(int n) { return folder.file("f" + std::to_string(n) + ".bin"); }
    FileEntry row(int n, const std::string& amount = "1", const std::string& unit = "K",
                  const std::string& letters = "A") {
        return FileEntry{file(n), amount, unit, letters, true};
    }
    // Runs the batch; overwrite can be changed by the test during the run.
    void run(bool overwriteAtStart = true) {
        overwrite = overwriteAtStart;
        core::runBatchCommand(context, rows, [this] { return overwrite; });
    }
    void expectIdle() {
        EXPECT_FALSE(window.running);
        EXPECT_EQ(window.position, 0);
        EXPECT_FALSE(state.StopRequested);
        EXPECT_TRUE(files.openHandles().empty());
    }

    test_support::TempFolder folder;
    test_support::RecordingFileSystem files;
    test_support::FixedDriveSpace drive;  // room on every drive unless a test says
    test_support::RecordingDialogs dialogs;
    test_support::RecordingWindow window;
    core::AppState state;
    core::CommandContext context{files, drive, dialogs, window, state};
    test_support::VectorFileList rows;
    bool overwrite = true;
};

TEST_F(BatchCommandTest, MakesEveryCheckedRowAndHighlightsTheLast) {
    rows.entries = {row(0), row(1, "2", "B", "RH"), row(2)};
    rows.entries.push_back(row(3));
    rows.entries[3].checked = false;

    run();

    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(fileSize(file(0)), 1024);
    EXPECT_EQ(fileSize(file(1)), 2);
    EXPECT_EQ(fileSize(file(2)), 1024);
    EXPECT_EQ(fileSize(file(3)), -1);
    EXPECT_EQ(files.attributes(file(1)).value(),
              test_support::shownAttributeBits(platform::kAttributeReadOnly |
                                               platform::kAttributeHidden));
    EXPECT_EQ(state.HighlightIndex, 2);
    expectIdle();
}

// For each file the batch began (a create), whether its attributes went on before its first byte,
// as a drive fill's do.
std::vector<bool> attributesBeforeBytes(const std::vector<Call>& calls) {
    std::vector<bool> files;
    bool written = false;
    for (const Call call : calls) {
        if (call == Call::Create) {
            files.push_back(false);
            written = false;
        } else if (call == Call::Write) {
            written = true;
        } else if (call == Call::SetAttributes && !files.empty() && !written) {
            files.back() = true;
        }
    }
    return files;
}

// A row of more than one write is measured against its own drive's room by Create File's rule
// before its file is touched: what an old file there gives back counts, a row of all the room
// there is is made as a drive fill (its attributes on before its first byte), and one that does
// not fit is refused naming its row, its old file kept, while the next rows are still made. A
// row of one write is told by that write: its drive is not asked.
TEST_F(BatchCommandTest, ARowLargerThanOneWriteIsMeasuredAgainstItsDrivesRoom) {
    drive.freeBytes = 4096;
    files.answerSpaceTaken(1024);  // what an old file gives back
    test_support::writeFile(file(1), std::string(1024, 'x'));
    test_support::writeFile(file(2), "old");
    rows.entries = {row(0, "4", "K"), row(1, "5", "K"), row(2, "6", "K"), row(3)};

    run();

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Row 3 (" + file(2) + "): " + core::noSpaceText(5120));
    EXPECT_EQ(fileSize(file(0)), 4096);
    EXPECT_EQ(fileSize(file(1)), 5120);
    EXPECT_EQ(test_support::readFile(file(2)), "old");
    EXPECT_EQ(fileSize(file(3)), 1024);
    EXPECT_EQ(attributesBeforeBytes(files.calls()), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(drive.drivesAsked.size(), 3u);
    EXPECT_EQ(state.HighlightIndex, 3);
    expectIdle();
}

TEST_F(BatchCommandTest, AnExistingFileWithOverwriteOffIsReportedForEveryRowEvenUnchecked) {
    rows.entries = {row(0), row(1), row(2)};
    rows.entries[2].checked = false;
    test_support::writeFile(file(0), "old");
    test_support::writeFile(file(2), "old");

    run(false);

    ASSERT_EQ(dialogs.shown.size(), 2u);
    // The first box names its row too: the highlight may sit on another.
    EXPECT_EQ(dialogs.shown[0].text, "Row 1 (" + file(0) + "): File Allready Exist !!");
    EXPECT_EQ(dialogs.shown[0].type, core::MessageType::Error);
    // The unchecked row's box keeps the text and says which row it is and that it is unchecked.
    EXPECT_EQ(dialogs.shown[1].text, "File Allready Exist !!\n\rRow 3 (" + file(2) +
                                         ") is unchecked: it is not made either way");
    EXPECT_EQ(dialogs.shown[1].type, core::MessageType::Error);
    EXPECT_EQ(test_support::readFile(file(0)), "old");
    EXPECT_EQ(fileSize(file(1)), 1024);
    EXPECT_EQ(state.HighlightIndex, 1);
}

// A new file's create itself says whether its name is taken: only a taken name is looked at,
// and its file is refused untouched as before.
TEST_F(BatchCommandTest, OnlyATakenNameIsLookedAtTheCreateAnswersForTheRest) {
    test_support::writeFile(file(1), "old");
    rows.entries = {row(0), row(1), row(2)};

    run(false);

    EXPECT_EQ(files.count(Call::Kind), 1u);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Row 2 (" + file(1) + "): " + core::kFileExistsText);
    EXPECT_EQ(test_support::readFile(file(1)), "old");
    EXPECT_EQ(fileSize(file(0)), 1024);
    EXPECT_EQ(fileSize(file(2)), 1024);
    expectIdle();
}

// STOP shows where the run ended: the row made last keeps the light green, and the window is
// told the file STOP cut and what it holds.
TEST_F(BatchCommandTest, StopDuringTheSecondFileLeavesTheMadeRowHighlightedAndTellsTheCut) {
    rows.entries = {row(0), row(1, "10"), row(2)};
    window.onPump = [this](int pump) {
        if (pump == 4) {  // the second block of the second file, after one pump between files
            state.StopRequested = true;
            state.HighlightIndex = -1;  // as the STOP button does
        }
    };
    run();

    EXPECT_EQ(fileSize(file(0)), 1024);
    EXPECT_EQ(fileSize(file(1)), 2048);
    EXPECT_EQ(fileSize(file(2)), -1);
    EXPECT_EQ(state.HighlightIndex, 0);
    ASSERT_EQ(window.stopped.size(), 1u);
    EXPECT_EQ(window.stopped[0].kind, core::NoticeKind::Stopped);
    EXPECT_EQ(window.stopped[0].row, 1);
    EXPECT_EQ(window.stopped[0].bytesInFile, 2048);
    EXPECT_EQ(window.stopped[0].text,
              "Stopped: Row 2 (" + file(1) + ") holds 2048 of 10240 bytes and is incomplete");
    EXPECT_TRUE(dialogs.shown.empty());  // no box holds a signal's close
    expectIdle();
}

TEST_F(BatchCommandTest, AmountsBeyond32BitsKeepTheirExactTotal) {
    rows.entries = {row(0, "3000000000", "B")};
    // Room for it even where the test's drive is smaller (a Wine prefix or TMPDIR on a tmpfs),
    // and nothing reserved: the run stops after its first block, and the machine's disk is not
    // asked for 3 GB.
    files.answerVolumeFreeBytes(std::int64_t{1} << 40);
    files.answerReservationsAsUnknown();
    window.onPump = [this](int) { state.StopRequested = true; };
    run();
    EXPECT_EQ(window.maximum, 3000000000LL / 1024);
}

TEST_F(BatchCommandTest, UnusableRowsAreReportedAndSkippedBeforeTheirFileIsTouched) {
    FileEntry noName = row(9);
    noName.path = "";
    rows.entries = {row(0, "12x"), row(1, "-5"), row(2, "9999999999", "G"), noName, row(4)};
    test_support::writeFile(file(1), "keep");

    run();

    std::vector<std::string> texts;
    for (const auto& shown : dialogs.shown) texts.push_back(shown.text);
    EXPECT_EQ(texts,
              (std::vector<std::string>{
                  "Row 1 (" + file(0) + "): the size \"12x\" is not a whole number",
                  "Row 2 (" + file(1) + "): File size out of range: -5 x 1024 Bytes",
                  "Row 3 (" + file(2) + "): File size out of range: 9999999999 x 1073741824 Bytes",
                  "Row 4 has no file name"}));
    EXPECT_EQ(fileSize(file(0)), -1);
    EXPECT_EQ(test_support::readFile(file(1)), "keep");
    EXPECT_EQ(fileSize(file(2)), -1);
    EXPECT_EQ(fileSize(file(4)), 1024);
    EXPECT_EQ(state.HighlightIndex, 4);
}

// A unit is read in either case and in its usual spellings; any other text is refused, never
// taken for GiB. Attribute letters the batch does not know keep the row's meaning and are named.
TEST_F(BatchCommandTest, UnitTextsAreReadInTheirUsualSpellingsAndOthersAreRefused) {
    struct Case {
        std::string unit;
        std::string letters;
        std::int64_t bytes;  // -1: refused
    };
    const Case cases[] = {
        {"k", "A", 2048},         {"KB", "", 2048}, {"KiB", "", 2048},
        {"kib", "", 2048},        {"b", "", 2},     {"m", "", 2 * 1048576},
        {"MiB", "", 2 * 1048576}, {"1 k", "", -1},  {"KK", "", -1},
        {"Kb!", "", -1},          {"x", "", -1},    {"AXZ", "AXZ", -1},
        {"B", "AXZ", 2},          {"B", "ar", 2},
    };
    std::vector<std::string> refused, ignored;
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        // A refused row asks for nothing: were its unit taken for GiB, it makes an empty file.
        rows.entries.push_back(
            row(static_cast<int>(n), c.bytes < 0 ? "0" : "2", c.unit, c.letters));
        const std::string subject =
            "Row " + std::to_string(n + 1) + " (" + file(static_cast<int>(n)) + ")";
        if (c.bytes < 0)
            refused.push_back(subject + ": the unit \"" + c.unit +
                              "\" is none this program knows: write B, K, M or G (or KB, KiB, MB, "
                              "MiB, GB, GiB)");
        else if (c.letters == "AXZ")
            ignored.push_back(subject + ": \"XZ\"");
        else if (c.letters == "ar")
            ignored.push_back(subject + ": \"ar\"");
    }

    run();

    std::vector<std::string> texts;
    for (const auto& shown : dialogs.shown)
        if (shown.type == core::MessageType::Error) texts.push_back(shown.text);
    EXPECT_EQ(texts, refused);
    ASSERT_EQ(dialogs.shown.back().type, core::MessageType::Information);
    std::string ignoredText = std::to_string(ignored.size()) +
                              " rows' attribute letters hold characters other than A, R, H and "
                              "S, which were ignored:";
    for (const std::string& line : ignored) ignoredText += "\n\r" + line;
    EXPECT_EQ(dialogs.shown.back().text, ignoredText);
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        SCOPED_TRACE(cases[n].unit + " " + cases[n].letters);
        EXPECT_EQ(fileSize(file(static_cast<int>(n))), cases[n].bytes);
    }
    // "AXZ" keeps its A; "ar" names no attribute.
    EXPECT_EQ(files.attributes(file(12)).value(),
              test_support::shownAttributeBits(platform::kAttributeArchive));
    EXPECT_EQ(files.attributes(file(13)).value(),
              test_support::shownAttributeBits(platform::kAttributeNormal));
    expectIdle();
}

TEST_F(BatchCommandTest, RowsOfAListSavedOnTheOtherSystemAreRefusedNotMadeAsLiteralNames) {
#ifdef _WIN32
    const std::string foreign = "/home/u/log0.txt";
#else
    const std::string foreign = folder.file("C:\\t\\log0.txt");
#endif
    FileEntry other = row(0);
    other.path = foreign;
    FileEntry unchecked = other;
    unchecked.checked = false;
    rows.entries = {other, unchecked, row(2)};

    run();

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Row 1 (" + foreign + "): " + core::otherSystemPathText());
    EXPECT_EQ(fileSize(foreign), -1);
    EXPECT_EQ(fileSize(file(2)), 1024);
    expectIdle();
}

// A write error ends the batch at its row, named in its box; the checked rows after it are listed
// at the end with the failed one (an unchecked row is not), unless there are none.
TEST_F(BatchCommandTest, AnIoErrorEndsTheBatchAtThatRowAndListsTheRowsNotMade) {
    const struct {
        const char* name;
        bool rowsAfter;
    } cases[] = {{"rows after it", true}, {"the last checked row", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs = {};
        for (int n = 0; n < 4; ++n) std::remove(file(n).c_str());
        rows.entries = {row(0), row(1, "3"), row(2), row(3)};
        rows.entries[2].checked = false;
        rows.entries[3].checked = c.rowsAfter;
        // The second block of the second file.
        files.failCall(Call::Write, static_cast<int>(files.count(Call::Write)) + 3,
                       platform::OsError::Kind::Full);

        run();

        const std::string failure =
            "Row 2 (" + file(1) + "): Cannot write \"" + file(1) + "\": No space left on device";
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, failure);
        EXPECT_EQ(fileSize(file(1)), 1024);
        EXPECT_EQ(fileSize(file(3)), -1);
        if (c.rowsAfter) {
            ASSERT_EQ(dialogs.detailed.size(), 1u);
            EXPECT_EQ(dialogs.detailed[0].type, core::MessageType::Warning);
            EXPECT_EQ(dialogs.detailed[0].text,
                      "2 rows of the list were not made. The batch ended at row 2 on a write "
                      "error.");
            EXPECT_EQ(dialogs.detailed[0].details,
                      failure + "\nRow 4 (" + file(3) +
                          "): not made: the batch ended before it, on the write error at row 2");
        } else {
            EXPECT_TRUE(dialogs.detailed.empty());
        }
        EXPECT_EQ(state.HighlightIndex, 0);
        expectIdle();
    }
}

TEST_F(BatchCommandTest, RowsAreReadWhenNeededAndRemovedRowsEndTheRun) {
    rows.entries = {row(0, "2"), row(1), row(2)};
    window.onPump = [this](int pump) {
        if (pump == 1) rows.entries[0].attributeLetters = "S";  // read when the writer asks
        if (pump == 2) rows.entries.resize(1);                  // the others removed mid-run
    };
    run();

    EXPECT_EQ(files.attributes(file(0)).value(),
              test_support::shownAttributeBits(platform::kAttributeSystem));
    EXPECT_EQ(fileSize(file(1)), -1);
    EXPECT_EQ(state.HighlightIndex, 0);
    expectIdle();
}

TEST_F(BatchCommandTest, AnEmptyListOrAnEmptyFillFieldWritesNothing) {
    state.HighlightIndex = 3;
    run();
    EXPECT_EQ(state.HighlightIndex, -1);

    rows.entries = {row(0)};
    window.fill = U'\0';
    run();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text.rfind("Fill Char is empty", 0), 0u);
    EXPECT_EQ(fileSize(file(0)), -1);
}

TEST_F(BatchCommandTest, ReadOnlyRowsAreAllMadeAndReplaceTheirOwnReadOnlyFiles) {
    rows.entries = {row(0, "1", "K", "AR"), row(1, "2", "B", "RHS"), row(2, "1", "K", "R")};
    test_support::writeFile(file(2), "old");
    files.setAttributes(file(2), platform::kAttributeReadOnly | platform::kAttributeHidden);

    run();

    ASSERT_TRUE(dialogs.shown.empty()) << dialogs.shown[0].text;
    const unsigned expected[] = {0x21, 0x07, 0x01};
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(fileSize(file(n)), n == 1 ? 2 : 1024);
        EXPECT_EQ(test_support::dosAttributeText(file(n)),
                  test_support::dosAttributeTextOf(test_support::shownAttributeBits(expected[n])));
        EXPECT_EQ(test_support::modeBits(file(n)) & 0222, 0);
    }
    EXPECT_EQ(state.HighlightIndex, 2);
    expectIdle();
}

TEST_F(BatchCommandTest, FailedAttributeStepsAreOneWarningAtTheEndAndTheBatchGoesOn) {
    rows.entries = {row(0), row(1), row(2)};
    files.failCall(Call::SetAttributes, 1,
                   platform::OsError::Kind::Other);  // new files: one attribute call each
    files.failCall(Call::SetAttributes, 3, platform::OsError::Kind::Denied);

    run();

    for (int n = 0; n < 3; ++n) EXPECT_EQ(fileSize(file(n)), 1024);
    EXPECT_EQ(state.HighlightIndex, 2);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].type, core::MessageType::Warning);
    EXPECT_EQ(dialogs.shown[0].text, "The attributes of 2 files could not be set:\n\rRow 1 (" +
                                         file(0) + "): Input/output error\n\rRow 3 (" + file(2) +
                                         "): Permission denied");
    expectIdle();
}

TEST_F(BatchCommandTest, OverwriteIsAskedForEveryRowSoUntickingItProtectsTheRest) {
    rows.entries = {row(0, "2"), row(1), row(2)};
    test_support::writeFile(file(1), "old");
    test_support::writeFile(file(2), "old");
    window.onPump = [this](int pump) {
        if (pump == 1) overwrite = false;  // unticked while the first file is written
    };
    run(true);

    EXPECT_EQ(fileSize(file(0)), 2048);
    EXPECT_EQ(test_support::readFile(file(1)), "old");
    EXPECT_EQ(test_support::readFile(file(2)), "old");
    // A front end that does not ask (the command line) is told of the second one as well, by
    // its row, and gets no list at the end.
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, "Row 2 (" + file(1) + "): File Allready Exist !!");
    EXPECT_EQ(dialogs.shown[1].text, "Row 3 (" + file(2) + "): File Allready Exist !!");
    EXPECT_TRUE(dialogs.detailed.empty());
    EXPECT_EQ(state.HighlightIndex, 0);
}

TEST_F(BatchCommandTest, EventsAreHandledBetweenSmallFilesSoStopReachesTheRun) {
    // Files under one block never pump inside the writer: the pump before row 5 is a STOP.
    for (int n = 0; n < 8; ++n) rows.entries.push_back(row(n, "100", "B"));
    window.onPump = [this](int pump) {
        if (pump == 5) {
            state.StopRequested = true;
            state.HighlightIndex = -1;  // as the STOP button does
        }
    };
    run();

    EXPECT_EQ(window.pumps, 5);
    for (int n = 0; n < 8; ++n) EXPECT_EQ(fileSize(file(n)), n < 5 ? 100 : -1) << n;
    EXPECT_EQ(state.HighlightIndex, 4);
    ASSERT_EQ(window.stopped.size(), 1u);
    EXPECT_EQ(window.stopped[0].text,
              "Stopped before Row 6 (" + file(5) + "): its file was not begun");
    expectIdle();
}

TEST_F(BatchCommandTest, RowsRemovedOrAddedDuringARunAreFollowedByIdentity) {
    struct Case {
        const char* name;
        std::function<void(test_support::VectorFileList&)> change;  // while row 1 is written
        std::vector<long long> sizes;                               // of files 0 to 3
        unsigned attributesOfFile1;
        int highlight;
    };
    const Case cases[] = {
        {"delete the row before",
         [](auto& list) { list.removeRow(0); },
         {1024, 2048, 1024, -1},
         platform::kAttributeHidden,
         1},
        {"delete the row being written",
         [](auto& list) { list.removeRow(1); },
         {1024, 2048, 1024, -1},
         platform::kAttributeHidden,
         1},
        {"delete the row after",
         [](auto& list) { list.removeRow(2); },
         {1024, 2048, -1, -1},
         platform::kAttributeHidden,
         1},
        {"clear all",
         [](auto& list) { list.clear(); },
         {1024, 2048, -1, -1},
         platform::kAttributeHidden,
         -1},
        {"add a row",
         [this](auto& list) { list.appendRow(row(3)); },
         {1024, 2048, 1024, -1},
         platform::kAttributeHidden,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int n = 0; n < 4; ++n) std::remove(file(n).c_str());
        rows.entries = {row(0, "1", "K", "A"), row(1, "2", "K", "H"), row(2, "1", "K", "S")};
        window = test_support::RecordingWindow();
        // Pump 1 is row 0's block, pump 2 the one between files, pump 3 row 1's first block.
        window.onPump = [this, &c](int pump) {
            if (pump == 3) c.change(rows);
        };
        run();

        for (int n = 0; n < 4; ++n) EXPECT_EQ(fileSize(file(n)), c.sizes[n]) << n;
        EXPECT_EQ(files.attributes(file(1)).value(),
                  test_support::shownAttributeBits(c.attributesOfFile1))
            << "the file keeps its own row's attributes";
        EXPECT_EQ(state.HighlightIndex, c.highlight);
        expectIdle();
    }
}

}  // namespace

namespace {

// Rows refused the same way: the first box as the single-file command shows it, the second asks,
// and the answer decides the rest; the list at the end names every row not made.
TEST_F(BatchCommandTest, RowsRefusedTheSameWayAskOnceThenGoOnQuietlyOrStop) {
    const std::string gone = folder.file("unmounted-stick");
    const auto onTheStick = [&](int n) {
        return FileEntry{gone + "/f" + std::to_string(n) + ".bin", "1", "K", "A", true};
    };
    // The system's own reason for a folder that is not there ("No such file or directory").
    const auto probe = platform::systemFileSystem().createNew(gone + "/probe");
    ASSERT_FALSE(probe.ok());
    const std::string missing = probe.error().text;
    const auto cannotOpen = [&](int n) {
        return "Row " + std::to_string(n + 1) + ": Cannot open \"" + gone + "/f" +
               std::to_string(n) + ".bin\": " + missing;
    };
    const struct {
        const char* name;
        core::RepeatAnswer answer;
        bool lastRowMade;
        const char* summary;
    } cases[] = {
        {"go on without asking", core::RepeatAnswer::GoOnQuietly, true,
         "4 rows of the list were not made."},
        {"stop", core::RepeatAnswer::StopBatch, false,
         "5 rows of the list were not made. The batch was stopped at row 2."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs = {};
        dialogs.repeatAnswer = c.answer;
        std::remove(file(4).c_str());
        rows.entries = {onTheStick(0), onTheStick(1), onTheStick(2), onTheStick(3), row(4)};

        run();

        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, cannotOpen(0));
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0].text, cannotOpen(1));
        EXPECT_EQ(dialogs.asked[0].question,
                  "An earlier row of this batch was refused the same way. Stop the batch, or go "
                  "on without asking again about this? The rows not made are listed at the end.");
        EXPECT_EQ(fileSize(file(4)), c.lastRowMade ? 1024 : -1);
        ASSERT_EQ(dialogs.detailed.size(), 1u);
        EXPECT_EQ(dialogs.detailed[0].type, core::MessageType::Warning);
        EXPECT_EQ(dialogs.detailed[0].text, c.summary);
        std::string details = cannotOpen(0) + "\n" + cannotOpen(1) + "\n";
        if (c.lastRowMade) {
            details += cannotOpen(2) + "\n" + cannotOpen(3);
        } else {
            for (int n = 2; n < 4; ++n)
                details += "Row " + std::to_string(n + 1) + " (" + onTheStick(n).path +
                           "): not made: the batch was stopped before it\n";
            details += "Row 5 (" + file(4) + "): not made: the batch was stopped before it";
        }
        EXPECT_EQ(dialogs.detailed[0].details, details);
        EXPECT_EQ(state.HighlightIndex, c.lastRowMade ? 4 : -1);
        expectIdle();
    }
}

// Each kind of refusal asks on its own second time only; the kept texts stay as they are in
// each kind's first box.
TEST_F(BatchCommandTest, EachKindOfRefusalHasItsOwnFirstBox) {
    dialogs.repeatAnswer = core::RepeatAnswer::GoOnShowing;
    rows.entries = {row(0), row(1, "x"), row(2), row(3, "y"), row(4)};
    test_support::writeFile(file(0), "old");
    test_support::writeFile(file(2), "old");

    run(false);

    std::vector<std::string> shown;
    for (const auto& box : dialogs.shown) shown.push_back(box.text);
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "Row 1 (" + file(0) + "): File Allready Exist !!",
                         "Row 2 (" + file(1) + "): the size \"x\" is not a whole number"}));
    std::vector<std::string> asked;
    for (const auto& box : dialogs.asked) asked.push_back(box.text);
    EXPECT_EQ(asked, (std::vector<std::string>{
                         "Row 3 (" + file(2) + "): File Allready Exist !!",
                         "Row 4 (" + file(3) + "): the size \"y\" is not a whole number"}));
    EXPECT_TRUE(dialogs.detailed.empty());  // every refusal was shown
    EXPECT_EQ(fileSize(file(4)), 1024);
}

// The system's refusals are alike by what failed and how, whatever the system's words: two
// denials in other words (Windows says "access denied" and "in use by another process") ask the
// second time; a folder that is not there is a refusal of its own.
TEST_F(BatchCommandTest, SystemRefusalsOfOneKindAndOperationAreOneKindOfRefusal) {
    dialogs.repeatAnswer = core::RepeatAnswer::GoOnShowing;
    using Kind = platform::OsError::Kind;
    files.failCall(Call::Create, 1, Kind::Denied, "Access is denied");
    files.failCall(Call::Create, 2, Kind::Missing);
    files.failCall(Call::Create, 3, Kind::Denied, "The file is in use by another process");
    rows.entries = {row(0), row(1), row(2), row(3)};

    run();

    const auto cannotOpen = [&](int n, const std::string& why) {
        return "Row " + std::to_string(n + 1) + ": Cannot open \"" + file(n) + "\": " + why;
    };
    std::vector<std::string> shown;
    for (const auto& box : dialogs.shown) shown.push_back(box.text);
    EXPECT_EQ(shown, (std::vector<std::string>{cannotOpen(0, "Access is denied"),
                                               cannotOpen(1, std::strerror(ENOENT))}));
    std::vector<std::string> asked;
    for (const auto& box : dialogs.asked) asked.push_back(box.text);
    EXPECT_EQ(asked,
              (std::vector<std::string>{cannotOpen(2, "The file is in use by another process")}));
    EXPECT_EQ(fileSize(file(3)), 1024);
}

}  // namespace

namespace {

// What is left of the run follows the rows still to be made: rows removed during the run, and
// rows refused before the file that is being written, no longer count.
TEST_F(BatchCommandTest, TheWindowIsToldWhatIsLeftFromTheRowsStillToBeMade) {
    rows.entries = {row(0, "2"), row(1, "3"), row(2, "x"), row(3, "4"), row(4, "5")};
    rows.entries[4].checked = false;
    std::vector<std::int64_t> afterWhileWriting;
    window.onPump = [this, &afterWhileWriting](int pump) {
        if (pump == 1) rows.entries.erase(rows.entries.begin() + 3);  // "Delete File" on row 4
        if (pump == 2) afterWhileWriting.push_back(window.bytesAfter());
    };
    run();

    const std::vector<std::pair<std::int64_t, std::int64_t>> told = {
        {2048, (3 + 4) * 1024},  // the unusable row and the unchecked one count nothing
        {3072, 0},               // row 4 is gone
    };
    EXPECT_EQ(window.runLeft, told);
    EXPECT_EQ(afterWhileWriting, std::vector<std::int64_t>{3072});
    EXPECT_FALSE(window.bytesAfter);  // the telling ends with the batch
}

}  // namespace
