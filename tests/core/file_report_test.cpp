// The report each file's end is told as (core::FileReport), through the real commands: what a
// front end that reports files itself (the command line) learns of a file made, cut, refused or
// failed, in a batch too.
#include "core/run/file_report.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/run/batch_command.h"
#include "core/run/single_file_command.h"
#include "platform/file_attributes.h"
#include "tests/support/file_inspection.h"
#include "tests/support/fixed_drive_space.h"
#include "tests/support/recording_file_system.h"
#include "tests/support/recording_window.h"
#include "tests/support/temp_folder.h"
#include "tests/support/vector_file_list.h"

namespace {

using core::FileEnding;
using core::NoticeKind;
using test_support::fileSize;
using Call = test_support::RecordingFileSystem::Call;

constexpr std::uint32_t kHidden = platform::kAttributeHidden;
constexpr std::uint32_t kArchiveHidden = platform::kAttributeArchive | kHidden;
// What a new file shows of itself when its attribute step failed: nothing on Linux; Archive on
// Windows, which gives every new file that bit.
#ifdef _WIN32
constexpr std::uint32_t kKeptWithoutAttributes = platform::kAttributeArchive;
#else
constexpr std::uint32_t kKeptWithoutAttributes = 0;
#endif

class RecordingEvents : public core::RunEvents {
public:
    std::vector<core::FileReport> reports;
    void fileEnded(const core::FileReport& report) override { reports.push_back(report); }
};

// What a report is expected to say.
struct Expected {
    int row;
    FileEnding ending;
    std::int64_t bytes;
    std::uint32_t given;
    std::uint32_t kept;
    bool error;
    std::optional<NoticeKind> notice;
};

// What a command runs with, anew for each case.
struct Commands {
    test_support::RecordingFileSystem files;
    test_support::FixedDriveSpace drive;
    test_support::RecordingDialogs dialogs;
    test_support::RecordingWindow window;
    core::AppState state;
    RecordingEvents events;
    core::CommandContext context{files, drive, dialogs, window, state, 1024, &events};
    test_support::VectorFileList rows;
};

class FileReportTest : public ::testing::Test {
protected:
    std::string file(int n) { return folder.file("f" + std::to_string(n) + ".bin"); }

    void createFile(std::int64_t bytes, bool overwrite = true) {
        core::SingleFileRequest request{file(0), bytes, core::SizeUnit::Bytes, overwrite,
                                        [] { return kArchiveHidden; }};
        core::runSingleFileCommand(run->context, request);
    }
    void runBatch(bool overwrite = true) {
        core::runBatchCommand(run->context, run->rows, [overwrite] { return overwrite; });
    }
    void expectReports(const std::vector<Expected>& expected) {
        const std::vector<core::FileReport>& reports = run->events.reports;
        ASSERT_EQ(reports.size(), expected.size());
        for (std::size_t n = 0; n < expected.size(); ++n) {
            SCOPED_TRACE("report " + std::to_string(n));
            const core::FileReport& report = reports[n];
            const Expected& want = expected[n];
            EXPECT_EQ(report.row, want.row);
            EXPECT_EQ(report.path, file(want.row < 0 ? 0 : want.row));
            EXPECT_EQ(report.ending, want.ending);
            EXPECT_EQ(report.bytes, want.bytes);
            EXPECT_EQ(report.attributesGiven, want.given);
            EXPECT_EQ(report.attributesKept, want.kept);
            EXPECT_EQ(report.error.has_value(), want.error);
            ASSERT_EQ(report.notice.has_value(), want.notice.has_value());
            if (want.notice) {
                EXPECT_EQ(report.notice->kind, *want.notice);
            }
            // What the report says the file holds is what is on disk.
            if (report.ending != FileEnding::Refused) {
                EXPECT_EQ(fileSize(report.path), report.bytes);
                EXPECT_EQ(report.fill, 'A');
            }
        }
    }

    test_support::TempFolder folder;
    std::unique_ptr<Commands> run = std::make_unique<Commands>();
};

TEST_F(FileReportTest, CreateFileReportsEveryEndOfItsFile) {
    struct Case {
        const char* name;
        std::function<void(Commands&)> arrange;
        std::int64_t bytes;
        bool overwrite;
        Expected report;
    };
    const Case cases[] = {
        {"made",
         [](Commands&) {},
         3000,
         true,
         {-1, FileEnding::Made, 3000, kArchiveHidden, kArchiveHidden, false, std::nullopt}},
        {"cut by STOP after two blocks",
         [](Commands& t) {
             t.window.onPump = [&t](int pump) { t.state.StopRequested = pump == 2; };
         },
         10 * 1024,
         true,
         {-1, FileEnding::Stopped, 2048, kArchiveHidden, kArchiveHidden, false, std::nullopt}},
        {"refused: it exists",
         [this](Commands&) { test_support::writeFile(file(0), "old"); },
         10,
         false,
         {-1, FileEnding::Refused, 0, 0, 0, false, NoticeKind::FileExists}},
        {"refused: no room",
         [](Commands& t) { t.drive.freeBytes = 100; },
         3000,
         true,
         {-1, FileEnding::Refused, 0, 0, 0, false, NoticeKind::NoRoom}},
        {"refused by the system: the create failed",
         [](Commands& t) { t.files.failCall(Call::Create, 1, platform::OsError::Kind::Denied); },
         3000,
         true,
         {-1, FileEnding::Refused, 0, 0, 0, true, NoticeKind::CannotMake}},
        {"failed part way: the second write",
         [](Commands& t) {
             t.files.failCall(Call::Write, 2, platform::OsError::Kind::Other, "Input/output error");
         },
         3000,
         true,
         {-1, FileEnding::Failed, 1024, 0, 0, true, NoticeKind::WriteFailed}},
        {"made, its attributes not set",
         [](Commands& t) {
             t.files.failCall(Call::SetAttributes, 1, platform::OsError::Kind::Other,
                              "Input/output error");
         },
         3000,
         true,
         {-1, FileEnding::Made, 3000, kArchiveHidden, kKeptWithoutAttributes, true, std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(file(0).c_str());
        run = std::make_unique<Commands>();
        c.arrange(*run);

        createFile(c.bytes, c.overwrite);

        expectReports({c.report});
    }
}

TEST_F(FileReportTest, ABatchReportsEveryRowItHandlesInItsOrder) {
    const auto entry = [this](int n, const std::string& amount, bool checked = true) {
        return core::FileEntry{file(n), amount, "B", "H", checked};
    };
    test_support::writeFile(file(2), "old");
    test_support::writeFile(file(3), "old");
    run->rows.entries = {entry(0, "10"),       entry(1, "x"), entry(2, "5"),
                         entry(3, "5", false),  // unchecked: not made either way, so not reported
                         entry(4, "2000"),     entry(5, "7")};
    // Row 4's second write fails: the batch ends there, and row 5 is never begun.
    run->files.failCall(Call::Write, 3, platform::OsError::Kind::Other, "Input/output error");

    runBatch(false);

    expectReports({
        {0, FileEnding::Made, 10, kHidden, kHidden, false, std::nullopt},
        {1, FileEnding::Refused, 0, 0, 0, false, NoticeKind::SizeUnusable},
        {2, FileEnding::Refused, 0, 0, 0, false, NoticeKind::FileExists},
        {4, FileEnding::Failed, 1024, 0, 0, true, NoticeKind::WriteFailed},
    });
    // Every report of a batch names its row, as its boxes do.
    for (const core::FileReport& report : run->events.reports) {
        if (report.notice) {
            EXPECT_EQ(report.notice->row, report.row);
        }
    }
    EXPECT_EQ(fileSize(file(5)), -1);
}

TEST_F(FileReportTest, ABatchCutByStopReportsTheCutRowAndNoneAfterIt) {
    run->rows.entries = {core::FileEntry{file(0), "1", "K", "H", true},
                         core::FileEntry{file(1), "4", "K", "H", true},
                         core::FileEntry{file(2), "1", "K", "H", true}};
    // The first row's one block is the first pump, the second row's first block the second.
    run->window.onPump = [this](int pump) { run->state.StopRequested = pump == 3; };

    runBatch();

    expectReports({
        {0, FileEnding::Made, 1024, kHidden, kHidden, false, std::nullopt},
        {1, FileEnding::Stopped, 1024, kHidden, kHidden, false, std::nullopt},
    });
}

// A fill character without a single byte makes none of the rows: each checked one is reported
// refused, with the one warning told.
TEST_F(FileReportTest, AnUnusableFillRefusesEveryCheckedRow) {
    run->window.fill = U'\u4E00';  // a CJK character: no single-byte character set holds it
    run->rows.entries = {core::FileEntry{file(0), "1", "K", "", true},
                         core::FileEntry{file(1), "1", "K", "", false},
                         core::FileEntry{file(2), "1", "K", "", true}};

    runBatch();

    const std::vector<core::FileReport>& reports = run->events.reports;
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].row, 0);
    EXPECT_EQ(reports[1].row, 2);
    for (const core::FileReport& report : reports) {
        EXPECT_EQ(report.ending, FileEnding::Refused);
        ASSERT_TRUE(report.notice);
        EXPECT_EQ(report.notice->kind, NoticeKind::UnusableFill);
    }
    EXPECT_EQ(run->dialogs.shown.size(), 1u);
}

}  // namespace
