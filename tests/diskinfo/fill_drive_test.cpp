// "Fill the drive exactly" on real, fresh file systems, as an ordinary user: the byte figure the
// Disk Info dialog puts into the size field is a file Create File can make, after which the drive
// is full for that user; a file one block larger is refused before anything is written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/run/batch_command.h"
#include "core/run/single_file_command.h"
#include "diskinfo/disk_probe.h"
#include "platform/file_attributes.h"
#include "platform/volumes.h"
#include "tests/support/as_user.h"
#include "tests/support/recording_window.h"
#include "tests/support/scratch_volume.h"
#include "tests/support/temp_folder.h"
#include "tests/support/vector_file_list.h"

namespace {

using test_support::ScratchVolume;

constexpr std::uint64_t kMiB = 1048576;

// The "key=value" lines of a report.
std::map<std::string, std::string> reportValues(const std::string& text) {
    std::map<std::string, std::string> values;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return values;
}

std::string shownTexts(const test_support::RecordingDialogs& dialogs) {
    std::string texts;
    for (const auto& shown : dialogs.shown) texts += (texts.empty() ? "" : " | ") + shown.text;
    // One line per value: the report is line-based.
    for (char& c : texts)
        if (c == '\n' || c == '\r') c = ' ';
    return texts;
}

// The single-file and batch commands on one drive, with Disk Info's probe and recorded messages,
// for the ordinary user in the child process.
struct CommandsOnDrive {
    explicit CommandsOnDrive(const std::string& mountPoint) { probe.SetDrive(mountPoint); }

    // Create File of bytes at path with the attribute bits; the messages it showed.
    std::string create(const std::string& path, std::int64_t bytes,
                       std::uint32_t bits = platform::kAttributeArchive) {
        dialogs.shown.clear();
        core::runSingleFileCommand(
            context, {path, bytes, core::SizeUnit::Bytes, true, [bits] { return bits; }});
        return shownTexts(dialogs);
    }

    diskinfo::DiskProbe probe{platform::systemVolumes()};
    test_support::RecordingDialogs dialogs;
    test_support::RecordingWindow window;
    core::AppState state;
    core::CommandContext context{platform::systemFileSystem(), probe, dialogs, window, state};
};

// The errno of appending one byte to path (of its write or its close), 0 when it went in.
int appendOneByte(const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return errno;
    const int writeError = write(fd, "A", 1) < 0 ? errno : 0;
    const int closeError = close(fd) != 0 ? errno : 0;
    return writeError != 0 ? writeError : closeError;
}

// The errno of one more byte on the drive of path: appended to it, or where it is read-only
// (and the drive keeps that) written into a new file beside it; 0 when it went in.
int oneMoreByte(const std::string& path) {
    const int appended = appendOneByte(path);
    if (appended != EACCES) return appended;
    const std::string beside = path + ".more";
    const int fd = open(beside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    const int writeError = write(fd, "A", 1) < 0 ? errno : 0;
    const int closeError = close(fd) != 0 ? errno : 0;
    return writeError != 0 ? writeError : closeError;
}

// Lets the ordinary user into a scratch volume: through the folder holding its mount point,
// which is root's own, and as the owner of its root folder. False when that cannot be done.
bool lendToOrdinaryUser(const ScratchVolume& volume) {
    const std::string parent = volume.mountPoint().substr(0, volume.mountPoint().rfind('/'));
    return chmod(parent.c_str(), 0755) == 0 &&
           chown(volume.mountPoint().c_str(), test_support::kOrdinaryUser,
                 test_support::kOrdinaryGroup) == 0;
}

// What the ordinary user does on the drive at mountPoint: Ok's figure through Create File, one
// more byte appended, and then, with that file gone again, a row one block over the figure
// through Create File(s), which measures it against the drive by Create File's rule (where
// nothing can be reserved too, where such a row would write until the drive is full).
std::string fillAsUser(const std::string& mountPoint) {
    CommandsOnDrive commands(mountPoint);
    const std::int64_t figure = commands.probe.FreeBytes();
    struct statvfs volume {};
    statvfs(mountPoint.c_str(), &volume);
    std::ostringstream out;
    out << "figure=" << figure << "\n";

    const std::string fill = mountPoint + "/fill.bin";
    out << "fillMessages=" << commands.create(fill, figure) << "\n";
    out << "fillSize=" << test_support::fileSize(fill) << "\n";
    out << "append=" << appendOneByte(fill) << "\n";

    // Blocks freed by a deletion are taken again only once the journal has them.
    unlink(fill.c_str());
    sync();
    const std::string over = mountPoint + "/over.bin";
    test_support::VectorFileList rows;
    rows.entries = {
        {over, std::to_string(figure + static_cast<std::int64_t>(volume.f_bsize)), "B", "A", true}};
    commands.dialogs.shown.clear();
    core::runBatchCommand(commands.context, rows, [] { return true; });
    out << "overMessages=" << shownTexts(commands.dialogs) << "\n";
    out << "overSize=" << test_support::fileSize(over) << "\n";
    return out.str();
}

TEST(FillTheDriveExactly, OkThenCreateFileFillsFreshVolumesToTheLastBlock) {
    struct Case {
        const char* name;
        std::function<ScratchVolume()> make;
    };
    const auto image = [](std::uint64_t size, std::vector<std::string> mkfs) {
        return [size, mkfs] { return ScratchVolume::image(size, mkfs); };
    };
    const std::vector<std::string> ext4 = {"mkfs.ext4", "-q", "-F", "-b", "4096"};
    const Case cases[] = {
        {"tmpfs 64 MiB", [] { return ScratchVolume::tmpfs(64 * kMiB); }},
        // The volumes ext4's extent estimate was measured on: the file fills each to the last
        // block.
        {"ext4 64 MiB", image(64 * kMiB, ext4)},
        {"ext4 1 GiB", image(1024 * kMiB, ext4)},
        {"ext4 4 GiB", image(4096 * kMiB, ext4)},
        {"ext4 1 GiB, 1 KiB blocks", image(1024 * kMiB, {"mkfs.ext4", "-q", "-F", "-b", "1024"})},
        // ext2 maps a file through indirect blocks and cannot reserve space.
        {"ext2 1 GiB", image(1024 * kMiB, {"mkfs.ext2", "-q", "-F"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchVolume volume = c.make();
        if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
        ASSERT_TRUE(lendToOrdinaryUser(volume));

        const std::string text =
            test_support::runAsUser(test_support::kOrdinaryUser, test_support::kOrdinaryGroup,
                                    [&] { return fillAsUser(volume.mountPoint()); });
        std::map<std::string, std::string> report = reportValues(text);

        ASSERT_EQ(report.count("figure"), 1u) << text;
        ASSERT_GT(std::stoll(report["figure"]), 0);
        // A batch's box names its row before the kept text.
        const std::string overBox =
            "Row 1 (" + volume.mountPoint() + "/over.bin): No space on disk for this file size";
        EXPECT_EQ(report["overMessages"].rfind(overBox, 0), 0u) << report["overMessages"];
        EXPECT_EQ(report["overSize"], "-1") << "nothing written, no empty file left";
        EXPECT_EQ(report["fillMessages"], "");
        EXPECT_EQ(report["fillSize"], report["figure"]);
        EXPECT_EQ(report["append"], std::to_string(ENOSPC)) << "the drive is full for this user";
        std::cout << "[          ] " << c.name << ": " << report["figure"] << " bytes\n";
    }
}

// A batch row of exactly the figure is made as Create File makes it, as a drive fill: on ext4
// with 128-byte inodes and 4 KiB blocks the attributes' tag takes a block of its own, which the
// file leaves it only when the tag goes on before its first byte; after a file of the figure the
// drive is full and the tag is refused. Each command fills a fresh volume of its own.
TEST(FillTheDriveExactly, ABatchRowOfTheFigureIsMadeAsCreateFileMakesIt) {
    constexpr std::uint32_t kAll = platform::kAttributeArchive | platform::kAttributeReadOnly |
                                   platform::kAttributeHidden | platform::kAttributeSystem;
    std::map<std::string, std::string> made[2];
    for (const bool batch : {false, true}) {
        SCOPED_TRACE(batch ? "Create File(s)" : "Create File");
        ScratchVolume volume =
            ScratchVolume::image(32 * kMiB, {"mkfs.ext4", "-q", "-F", "-b", "4096", "-I", "128"});
        if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
        ASSERT_TRUE(lendToOrdinaryUser(volume));
        const std::string fill = volume.mountPoint() + "/fill.bin";

        const std::string text =
            test_support::runAsUser(test_support::kOrdinaryUser, test_support::kOrdinaryGroup, [&] {
                CommandsOnDrive commands(volume.mountPoint());
                const std::int64_t figure = commands.probe.FreeBytes();
                std::string messages;
                if (batch) {
                    test_support::VectorFileList rows;
                    rows.entries = {{fill, std::to_string(figure), "B", "ARHS", true}};
                    core::runBatchCommand(commands.context, rows, [] { return true; });
                    messages = shownTexts(commands.dialogs);
                } else {
                    messages = commands.create(fill, figure, kAll);
                }
                const platform::Result<std::uint32_t> read =
                    platform::systemFileSystem().attributes(fill);
                std::ostringstream out;
                out << "figure=" << figure << "\nmessages=" << messages
                    << "\nsize=" << test_support::fileSize(fill)
                    << "\nattributes=" << (read.ok() ? read.value() : 0xFFFFFFFFu) << "\n";
                return out.str();
            });
        made[batch] = reportValues(text);

        ASSERT_EQ(made[batch].count("figure"), 1u) << text;
        EXPECT_EQ(made[batch]["messages"], "");
        EXPECT_EQ(made[batch]["attributes"], std::to_string(kAll));
        EXPECT_LE(std::stoll(made[batch]["size"]), std::stoll(made[batch]["figure"]));
    }
    EXPECT_EQ(made[true], made[false]);
}

// Breaks up a volume's free space as use does: many small files, every other one deleted.
void makePartlyFull(const std::string& mountPoint) {
    const std::string folder = mountPoint + "/used";
    mkdir(folder.c_str(), 0755);
    const std::string block(12 * 1024, 'u');
    for (int n = 0; n < 1000; ++n)
        test_support::writeFile(folder + "/f" + std::to_string(n), block);
    for (int n = 0; n < 1000; n += 2) unlink((folder + "/f" + std::to_string(n)).c_str());
    sync();
    // Else the figure may be taken before xfs has the deleted files' space back, and what is
    // left free after the fill grows past what the figure kept back.
    test_support::waitForDeletedFilesSpace(mountPoint);
}

// NTFS (ntfs-3g) cannot reserve space and xfs keeps blocks for a file's map, so their figures
// keep back what a new file takes there. Ok's figure through Create File then makes the whole
// file with the attributes asked (none, or all four), and what is left free is at most what the
// figure kept back: nothing on a fresh NTFS, where one more byte fails, and too little for one
// more byte on xfs. ext4 with 128-byte inodes keeps the tag in a block of its own, which the
// figure cannot know of: the file takes all but that block. exFAT (a USB stick through
// exfat-fuse) cannot reserve either and needs nothing kept back; it keeps none of the
// attributes, which the file's warning says.
// What the figures keep back was measured here, as the ordinary user. NTFS: the first new file
// of a fresh volume grows the MFT by 48 KiB, with 1 KiB and 4 KiB clusters alike (fresh volumes
// of 64 MiB, 300 MiB, 1 GiB and 4 GiB, the last three in largest_new_file_test.cpp), and the file
// then fills the volume to the last cluster; on a partly full volume, whose MFT has free records,
// the file's run list took 1 to 5 clusters of those 48 KiB. xfs: the tag needs 11 more blocks
// free for its transaction, which a file of the figure leaves it, made as a drive fill (fresh
// volumes of 300 MiB, 1 GiB and 4 GiB and partly full ones, with 4 KiB and 1 KiB blocks: the
// file is written whole and tagged, and one more byte is refused).
TEST(FillTheDriveExactly, OnNtfsXfsAndExfatTheFigureIsAFileWithItsAttributes) {
    struct Case {
        const char* name;
        std::function<ScratchVolume()> make;
        bool partlyFull;
        std::int64_t mostLeftFree;  // -1: nothing
        bool keepsAttributes = true;
        bool oneMoreByteFits = false;        // what is left free may still take a byte
        std::int64_t mostShortOfFigure = 0;  // the file may be this much smaller than the figure
    };
    const auto exfat = [] { return ScratchVolume::exfatImage(64 * kMiB, "uid=65534,gid=65534"); };
    const std::vector<std::string> xfs = {"mkfs.xfs", "-q", "-f"};
    const Case cases[] = {
        {"NTFS 64 MiB, uid= mount",
         [] { return ScratchVolume::ntfsImage(64 * kMiB, "uid=65534,gid=65534"); }, false, -1},
        {"NTFS 64 MiB, default mount", [] { return ScratchVolume::ntfsImage(64 * kMiB, ""); },
         false, -1},
        {"NTFS 64 MiB partly full, uid= mount",
         [] { return ScratchVolume::ntfsImage(64 * kMiB, "uid=65534,gid=65534"); }, true, 48 * 1024,
         true, true},
        {"xfs 300 MiB", [xfs] { return ScratchVolume::image(300 * kMiB, xfs); }, false, 4 * 4096},
        // On a partly full volume the free space lies in pieces, and the file's block map may need
        // a block more than the figure counts (seen in a slow sanitizer run on a loaded machine):
        // the drive is still full, and the figure one block high.
        {"xfs 300 MiB partly full", [xfs] { return ScratchVolume::image(300 * kMiB, xfs); }, true,
         4 * 4096, true, false, 4096},
        // With 1 KiB blocks xfs keeps 6 blocks, not 4: the file takes what fits of the figure.
        {"xfs 300 MiB, 1 KiB blocks",
         [] {
             return ScratchVolume::image(300 * kMiB, {"mkfs.xfs", "-q", "-f", "-b", "size=1024"});
         },
         false, 6 * 1024, true, false, 2 * 1024},
        // The tag takes a block the figure does not know of; without it, the figure's estimate
        // of the extent map may leave a block.
        {"ext4 32 MiB, 128-byte inodes",
         [] {
             return ScratchVolume::image(32 * kMiB, {"mkfs.ext4", "-q", "-F", "-I", "128"});
         },
         false, 1024, true, true, 1024},
        {"exFAT 64 MiB", exfat, false, -1, false},
        {"exFAT 64 MiB partly full", exfat, true, -1, false},
    };
    const std::uint32_t choices[] = {0, platform::kAttributeArchive | platform::kAttributeReadOnly |
                                            platform::kAttributeHidden |
                                            platform::kAttributeSystem};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A volume for each choice: after a first file even a fresh NTFS has grown its MFT.
        for (const std::uint32_t bits : choices) {
            SCOPED_TRACE(bits);
            ScratchVolume volume = c.make();
            if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
            if (c.partlyFull) makePartlyFull(volume.mountPoint());
            // A FUSE volume mounted for the user is the user's already.
            ASSERT_TRUE(lendToOrdinaryUser(volume) || std::string(c.name).find("NTFS") == 0 ||
                        !c.keepsAttributes);
            const std::string text = test_support::runAsUser(
                test_support::kOrdinaryUser, test_support::kOrdinaryGroup, [&] {
                    CommandsOnDrive commands(volume.mountPoint());
                    const std::string fill = volume.mountPoint() + "/fill.bin";
                    std::ostringstream out;
                    const std::int64_t figure = commands.probe.FreeBytes();
                    out << "figure=" << figure << "\n";
                    out << "name=" << commands.probe.figures().FileSystemName << "\n";
                    out << "messages=" << commands.create(fill, figure, bits) << "\n";
                    out << "size=" << test_support::fileSize(fill) << "\n";
                    const platform::Result<std::uint32_t> read =
                        platform::systemFileSystem().attributes(fill);
                    out << "attributes=" << (read.ok() ? read.value() : 0xFFFFFFFFu) << "\n";
                    struct statvfs left {};
                    statvfs(volume.mountPoint().c_str(), &left);
                    out << "leftFree=" << left.f_bavail * left.f_frsize << "\n";
                    out << "append=" << (c.oneMoreByteFits ? 0 : oneMoreByte(fill)) << "\n";
                    return out.str();
                });
            std::map<std::string, std::string> report = reportValues(text);

            ASSERT_EQ(report.count("figure"), 1u) << text;
            const std::string name = c.name;
            // An ordinary user sees a FUSE exFAT as "fuseblk" where no device database names it.
            if (c.keepsAttributes) {
                EXPECT_EQ(report["name"], name.substr(0, name.find(' ')));
            }
            EXPECT_LE(std::stoll(report["size"]), std::stoll(report["figure"]));
            EXPECT_GE(std::stoll(report["size"]),
                      std::stoll(report["figure"]) - c.mostShortOfFigure);
            if (c.keepsAttributes || bits == 0) {
                EXPECT_EQ(report["messages"], "");
                EXPECT_EQ(report["attributes"],
                          std::to_string(bits != 0 ? bits : platform::kAttributeNormal));
            } else {
                EXPECT_EQ(report["messages"],
                          "Cannot set the attributes of \"" + volume.mountPoint() +
                              "/fill.bin\": the drive does not keep A, R, H and S (it keeps no "
                              "extended attributes and it ignores the write permission)");
                EXPECT_EQ(report["attributes"], std::to_string(platform::kAttributeNormal));
            }
            if (c.mostLeftFree < 0) {
                EXPECT_EQ(report["leftFree"], "0");
            } else {
                EXPECT_LE(std::stoll(report["leftFree"]), c.mostLeftFree);
            }
            if (!c.oneMoreByteFits) {
                EXPECT_EQ(report["append"], std::to_string(ENOSPC));
            }
            std::cout << "[          ] " << c.name << ": figure " << report["figure"]
                      << " bytes, fitted " << report["size"] << ", " << report["leftFree"]
                      << " left free\n";
        }
    }
}

}  // namespace
