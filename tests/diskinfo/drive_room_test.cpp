// The room Create File and Create File(s) measure is their own target's drive's, through Disk
// Info's probe: never the figures of a drive asked before, and never those of the drive a link
// at the target points to.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "core/batch_command.h"
#include "core/single_file_command.h"
#include "diskinfo/disk_probe.h"
#include "platform/file_attributes.h"
#include "platform/file_system.h"
#include "platform/volumes.h"
#include "tests/support/recording_window.h"
#include "tests/support/scratch_volume.h"
#include "tests/support/temp_folder.h"
#include "tests/support/vector_file_list.h"

namespace {

using test_support::fileSize;

// The system's volumes, but a target in a folder named "other drive" lies on a drive of that
// folder's path, which cannot be entered or whose space query fails, as the test chooses.
class VolumesWithABadDrive final : public platform::Volumes {
public:
    std::string badDrive;
    bool enterable = false;

    std::string driveOf(const std::string& targetText) override {
        if (targetText.find("/other drive/") != std::string::npos) return badDrive;
        return m_system.driveOf(targetText);
    }
    bool canEnter(const std::string& drive) override {
        return drive == badDrive ? enterable : m_system.canEnter(drive);
    }
    platform::Result<platform::VolumeInformation> volumeInformation(
        const std::string& drive) override {
        return m_system.volumeInformation(drive);
    }
    static platform::OsError unreadable(const std::string& drive) {
        return platform::OsError::ofKind(platform::OsError::Kind::Other,
                                         platform::OsError::Operation::MeasureDrive, drive);
    }
    platform::Result<platform::ClusterSpace> clusterSpace(const std::string& drive) override {
        if (drive == badDrive) return unreadable(drive);
        return m_system.clusterSpace(drive);
    }
    platform::Result<platform::ExtendedSpace> extendedSpace(const std::string& drive) override {
        if (drive == badDrive) return unreadable(drive);
        return m_system.extendedSpace(drive);
    }
    std::vector<platform::DriveEntry> drives() override { return m_system.drives(); }

private:
    platform::Volumes& m_system = platform::systemVolumes();
};

// Create File with the window's probe over volumes, and the messages it showed.
struct CreateFile {
    explicit CreateFile(platform::Volumes& volumes) : probe(volumes) {}

    void operator()(const std::string& path, std::int64_t bytes) {
        dialogs.shown.clear();
        core::runSingleFileCommand(context, {path, bytes, core::SizeUnit::Bytes, true,
                                             [] { return platform::kAttributeArchive; }});
    }

    diskinfo::DiskProbe probe;
    test_support::RecordingDialogs dialogs;
    test_support::RecordingWindow window;
    core::AppState state;
    core::CommandContext context{platform::systemFileSystem(), probe, dialogs, window, state};
};

TEST(CreateFileRoom, ADriveThatCannotBeMeasuredAfterAnotherIsReportedAsItselfByBothCommands) {
    struct Case {
        const char* what;
        bool enterable;
        const char* reason;  // what the message says after "Cannot create "path": "
    };
    const Case cases[] = {
        {"cannot be entered", false, "its drive \"/other drive\" cannot be entered"},
        {"space unreadable", true,
         "the free space of its drive \"/other drive\" cannot be read: Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::TempFolder folder;
        ASSERT_EQ(mkdir(folder.file("other drive").c_str(), 0755), 0);
        VolumesWithABadDrive volumes;
        volumes.badDrive = "/other drive";
        volumes.enterable = c.enterable;
        CreateFile create(volumes);

        // A drive with room is probed first: its figure must not answer for the next target.
        create(folder.file("first.bin"), 1024);
        ASSERT_TRUE(create.dialogs.shown.empty());
        ASSERT_GT(create.probe.FreeBytes(), 1024);
        const std::string before = std::to_string(create.probe.FreeBytes());

        const std::string second = folder.file("other drive/second.bin");
        create(second, 1024);
        ASSERT_EQ(create.dialogs.shown.size(), 1u);
        EXPECT_EQ(create.dialogs.shown[0].type, core::MessageType::Error);
        EXPECT_EQ(create.dialogs.shown[0].text, "Cannot create \"" + second + "\": " + c.reason);
        EXPECT_EQ(create.dialogs.shown[0].text.find(before), std::string::npos);
        EXPECT_EQ(fileSize(second), -1);
        EXPECT_FALSE(create.window.running);

        // Create File(s) keeps the same rule for a row of more than one write (1 KiB here): the
        // row is refused, naming its row and its drive, and the rows before it are made.
        test_support::VectorFileList rows;
        rows.entries = {{folder.file("third.bin"), "2", "K", "A", true},
                        {second, "2", "K", "A", true}};
        create.dialogs.shown.clear();
        core::runBatchCommand(create.context, rows, [] { return true; });
        ASSERT_EQ(create.dialogs.shown.size(), 1u);
        EXPECT_EQ(create.dialogs.shown[0].text,
                  "Row 2: Cannot create \"" + second + "\": " + c.reason);
        EXPECT_EQ(fileSize(folder.file("third.bin")), 2048);
        EXPECT_EQ(fileSize(second), -1);
        EXPECT_FALSE(create.window.running);
    }
}

TEST(CreateFileRoom, ALinkAtTheTargetToAFolderOnASmallVolumeIsReplacedInTheTargetsFolder) {
    auto roomy = test_support::ScratchVolume::tmpfs(8 << 20);
    if (!roomy.ready()) GTEST_SKIP() << roomy.skipReason();
    auto small = test_support::ScratchVolume::tmpfs(1 << 20);
    if (!small.ready()) GTEST_SKIP() << small.skipReason();
    const std::string away = small.mountPoint() + "/away";
    ASSERT_EQ(mkdir(away.c_str(), 0755), 0);
    const std::string target = roomy.mountPoint() + "/big.bin";
    ASSERT_EQ(symlink(away.c_str(), target.c_str()), 0);

    CreateFile create(platform::systemVolumes());
    EXPECT_EQ(create.probe.driveOf(target), roomy.mountPoint());
    // Larger than the small volume, well within the target folder's drive.
    const std::int64_t size = 2 << 20;
    create(target, size);

    for (const auto& shown : create.dialogs.shown) ADD_FAILURE() << shown.text;
    struct stat st {};
    ASSERT_EQ(lstat(target.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_size, size);
    EXPECT_EQ(create.probe.figures().rootPath, roomy.mountPoint());
    EXPECT_TRUE(test_support::namesIn(away).empty());
}

}  // namespace
