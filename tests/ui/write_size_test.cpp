// What "Create File" hands the system: large writes made of whole blocks, as the command line's,
// while STOP still cuts the file at the block it was clicked after.
#include <QRadioButton>
#include <vector>

#include "tests/support/file_inspection.h"
#include "tests/support/recording_file_system.h"
#include "tests/ui/control_names.h"
#include "tests/ui/window_fixture.h"

namespace ui_test {
namespace {

TEST_F(WindowTest, CreateFileHandsTheSystemMebibyteWritesOfWholeBlocks) {
    constexpr std::size_t kMiB = 1 << 20;
    const struct {
        const char* what;
        bool stop;  // STOP at the first pump of the run
        long long bytes;
        std::vector<std::size_t> writes;
    } cases[] = {
        {"a whole run", false, 3 * kMiB + 100, {kMiB, kMiB, kMiB, 100}},
        {"a run stopped after its first block", true, 1024, {1024}},
    };
    test_support::RecordingFileSystem recording;
    files = &recording;
    openWindow(fixedDrive);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = recording.writeSizes().size();
        const std::string path = folder.file("large.bin");
        typeTarget(path);
        typeSize(QString::number(3 * kMiB + 100));
        control<QRadioButton>(kBytesUnit)->click();
        if (c.stop) duringRun([this] { click(kStopButton); });
        click(kCreateFileButton);
        EXPECT_EQ(test_support::fileSize(path), c.bytes);
        const std::vector<std::size_t> writes(
            recording.writeSizes().begin() + static_cast<std::ptrdiff_t>(before),
            recording.writeSizes().end());
        EXPECT_EQ(writes, c.writes);
    }
}

}  // namespace
}  // namespace ui_test
