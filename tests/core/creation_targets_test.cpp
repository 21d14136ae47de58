// What a creation does with targets that are not plain files: folders, devices, FIFOs and sockets
// are refused before anything of them changes; a link in the last component is replaced itself,
// never written, chmod'ed or tagged through.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/run/batch_command.h"
#include "core/run/filled_file_writer.h"
#include "core/run/single_file_command.h"
#include "platform/file_attributes.h"
#include "tests/support/file_inspection.h"
#include "tests/support/fixed_drive_space.h"
#include "tests/support/recording_file_system.h"
#include "tests/support/recording_window.h"
#include "tests/support/temp_folder.h"
#include "tests/support/vector_file_list.h"

namespace {

using test_support::dosAttributeText;
using test_support::fileSize;
using test_support::isSymbolicLink;
using test_support::modeBits;
using test_support::readFile;

// A Unix socket bound at path; the descriptor stays open until the test ends.
struct BoundSocket {
    int fd = -1;
    explicit BoundSocket(const std::string& path) {
        fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
    }
    ~BoundSocket() { ::close(fd); }
};

class CreationTargetsTest : public ::testing::Test {
protected:
    void createFile(const std::string& path, bool overwrite) {
        core::SingleFileRequest request{path, 5, core::SizeUnit::Bytes, overwrite,
                                        [] { return platform::kAttributeReadOnly; }};
        core::runSingleFileCommand(context, request);
    }
    std::string shownText() const { return dialogs.shown.empty() ? "" : dialogs.shown[0].text; }

    test_support::TempFolder folder;
    std::string target = folder.file("target");
    std::string elsewhere = folder.file("elsewhere");
    test_support::FixedDriveSpace drive;
    test_support::RecordingDialogs dialogs;
    test_support::RecordingWindow window;
    core::AppState state;
    core::CommandContext context{platform::systemFileSystem(), drive, dialogs, window, state};
};

// What is elsewhere (a link's destination) before and after: content, mode and tag.
struct Snapshot {
    long long size;
    std::string content;
    int mode;
    std::string tag;
    bool operator==(const Snapshot&) const = default;
};
Snapshot snapshotOf(const std::string& path) {
    // Only a regular file is read: opening a FIFO would wait for a writer.
    const bool regular = std::filesystem::is_regular_file(std::filesystem::symlink_status(path));
    return {fileSize(path), regular ? readFile(path) : "", modeBits(path), dosAttributeText(path)};
}

TEST_F(CreationTargetsTest, TargetsThatAreNotFilesAreRefusedAndLinksReplacedNotFollowed) {
    struct Case {
        const char* name;
        bool needsRoot;
        bool overwrite;
        std::function<void(const std::string& path)> make;
        std::string refusal;  // "" for none; "%" stands for the target path
        bool becomesFile;     // a regular file of the fill is at the target afterwards
    };
    const auto linkTo = [](const std::string& destination) {
        return [destination](const std::string& path) {
            ASSERT_EQ(::symlink(destination.c_str(), path.c_str()), 0);
        };
    };
    const std::string destinationFile = elsewhere + "/kept.bin";
    const Case cases[] = {
        {"directory", false, true,
         [](const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0755), 0); },
         "\"%\" is a directory, not a file", false},
        {"character device", true, true,
         [](const std::string& path) {
             ASSERT_EQ(::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
         },
         "\"%\" is a character device, not a file", false},
        // Major 240 is reserved for local use: no driver answers it here.
        {"block device", true, true,
         [](const std::string& path) {
             ASSERT_EQ(::mknod(path.c_str(), S_IFBLK | 0660, makedev(240, 0)), 0);
         },
         "\"%\" is a block device, not a file", false},
        // Opening a FIFO for writing would wait for a reader for good.
        {"FIFO", false, true,
         [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
         "\"%\" is a FIFO, not a file", false},
        {"socket", false, true, nullptr, "\"%\" is a socket, not a file", false},
        {"link to a file", false, true, linkTo(destinationFile), "", true},
        {"link to a folder", false, true, linkTo(elsewhere), "", true},
        {"dangling link", false, true, linkTo(elsewhere + "/new.bin"), "", true},
        {"link to a file, overwrite off", false, false, linkTo(destinationFile),
         "File Allready Exist !!", false},
        {"dangling link, overwrite off", false, false, linkTo(elsewhere + "/new.bin"),
         "File Allready Exist !!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && ::geteuid() != 0) {
            std::cout << "[          ] " << c.name << ": making a device node needs root\n";
            continue;
        }
        ::unlink(target.c_str());
        ::rmdir(target.c_str());
        std::filesystem::remove_all(elsewhere);
        ASSERT_EQ(::mkdir(elsewhere.c_str(), 0755), 0);
        test_support::writeFile(destinationFile, "keep");
        ASSERT_EQ(::chmod(destinationFile.c_str(), 0640), 0);
        ASSERT_EQ(::setxattr(destinationFile.c_str(), "user.DOSATTRIB", "0x22", 4, 0), 0);
        std::unique_ptr<BoundSocket> socket;
        if (c.make)
            c.make(target);
        else
            socket = std::make_unique<BoundSocket>(target);
        const Snapshot targetBefore = snapshotOf(target);
        const bool wasLink = isSymbolicLink(target);
        const Snapshot destinationBefore = snapshotOf(destinationFile);
        dialogs.shown.clear();

        createFile(target, c.overwrite);

        std::string refusal = c.refusal;
        if (const auto at = refusal.find('%'); at != std::string::npos)
            refusal.replace(at, 1, target);
        EXPECT_EQ(shownText(), refusal);
        EXPECT_FALSE(window.running);
        if (c.becomesFile) {
            EXPECT_FALSE(isSymbolicLink(target));
            EXPECT_EQ(readFile(target), "AAAAA");
            EXPECT_EQ(modeBits(target) & 0222, 0);
        } else {
            EXPECT_EQ(isSymbolicLink(target), wasLink);
            EXPECT_EQ(snapshotOf(target), targetBefore);
        }
        // Nothing behind a link changed, and nothing was made where a dangling one points.
        EXPECT_EQ(snapshotOf(destinationFile), destinationBefore);
        EXPECT_EQ(fileSize(elsewhere + "/new.bin"), -1);
    }
}

TEST_F(CreationTargetsTest, ABatchSkipsARefusedRowWithItsReasonAndGoesOn) {
    ASSERT_EQ(::mkfifo(target.c_str(), 0644), 0);
    test_support::VectorFileList rows;
    rows.entries = {{target, "1", "K", "A", true}, {folder.file("next.bin"), "1", "K", "A", true}};

    core::runBatchCommand(context, rows, [] { return true; });

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Row 1: \"" + target + "\" is a FIFO, not a file");
    EXPECT_EQ(fileSize(folder.file("next.bin")), 1024);
    EXPECT_EQ(state.HighlightIndex, 1);
    EXPECT_FALSE(window.running);
}

// A file layer whose look at the target lets a node appear there right after it, as when another
// program makes one between the writer's check and its open.
class NodeAppearsAfterTheCheck : public test_support::RecordingFileSystem {
public:
    std::function<void()> makeNode;
    platform::Result<platform::EntryKind> entryKind(const std::string& path) override {
        platform::Result<platform::EntryKind> kind = RecordingFileSystem::entryKind(path);
        if (makeNode) std::exchange(makeNode, nullptr)();
        return kind;
    }
};

// The writer on its own, without the commands' checks in front of it: a node already there, or
// one that appears after its own check, is refused and keeps its kind, mode and tag.
TEST_F(CreationTargetsTest, TheWriterAloneRefusesNodesAlsoWhenTheyAppearAfterItsCheck) {
    struct Case {
        const char* name;
        bool needsRoot;
        std::function<void(const std::string& path)> make;  // nullptr: a socket
        const char* kind;
    };
    const Case cases[] = {
        {"directory", false,
         [](const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0755), 0); }, "a directory"},
        {"FIFO", false, [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0); },
         "a FIFO"},
        {"socket", false, nullptr, "a socket"},
        // The numbers of /dev/null: opening it for writing works, so only the check of the open
        // descriptor keeps it from being written and chmod'ed.
        {"character device", true,
         [](const std::string& path) {
             ASSERT_EQ(::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
         },
         "a character device"},
    };
    for (const Case& c : cases) {
        if (c.needsRoot && ::geteuid() != 0) {
            std::cout << "[          ] " << c.name << ": making a device node needs root\n";
            continue;
        }
        for (const bool appearsLate : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (appearsLate ? ", appearing after the check" : ""));
            ::unlink(target.c_str());
            ::rmdir(target.c_str());
            std::unique_ptr<BoundSocket> socket;
            Snapshot before{};
            const auto makeNode = [&] {
                if (c.make)
                    c.make(target);
                else
                    socket = std::make_unique<BoundSocket>(target);
                before = snapshotOf(target);
            };
            NodeAppearsAfterTheCheck files;
            if (appearsLate)
                files.makeNode = makeNode;
            else
                makeNode();
            window = test_support::RecordingWindow();
            const core::WriterInputs inputs{[] { return U'A'; },
                                            [] { return platform::kAttributeReadOnly; },
                                            [] { return false; }};

            const core::WriteResult result =
                core::WriteFilledFile(files, target, 4096, 'A', inputs, window);

            ASSERT_TRUE(result.error.has_value());
            EXPECT_EQ(result.error->describe(), "\"" + target + "\" is " + c.kind + ", not a file");
            EXPECT_TRUE(window.counters.empty());
            EXPECT_EQ(files.count(test_support::RecordingFileSystem::Call::Write), 0u);
            EXPECT_EQ(files.count(test_support::RecordingFileSystem::Call::Delete), 0u);
            EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(target)));
            EXPECT_EQ(snapshotOf(target), before);
            EXPECT_TRUE(files.openHandles().empty());
        }
    }
    ::rmdir(target.c_str());
}

}  // namespace
