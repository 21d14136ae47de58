// "--size free" through fillforge-cli as an ordinary user on real small volumes of the kinds
// where a fill used to stop short, fail at its attributes or overrun a disk quota: after every
// fill one more byte is refused and the attributes asked for read back, also when the fill runs
// again over its own old file.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/quota.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <iostream>
#include <string>
#include <vector>

#include "platform/file_attributes.h"
#include "platform/file_system.h"
#include "tests/cli/cli_program.h"
#include "tests/support/as_user.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_volume.h"
#include "tests/support/temp_folder.h"

namespace {

using test_support::ChildResult;
using test_support::fileSize;
using test_support::ScratchVolume;

constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr std::uint32_t kArchiveHidden = platform::kAttributeArchive | platform::kAttributeHidden;

std::uint32_t attributesOf(const std::string& path) {
    const platform::Result<std::uint32_t> bits = platform::systemFileSystem().attributes(path);
    return bits.ok() ? bits.value() : 0xFFFFFFFFu;
}

std::int64_t freeBytesOf(const std::string& folder) {
    struct statvfs figures {};
    if (statvfs(folder.c_str(), &figures) != 0) return -1;
    return static_cast<std::int64_t>(figures.f_bavail) *
           static_cast<std::int64_t>(figures.f_frsize);
}

// The errno of appending one byte to path as the ordinary user (its write or its close), 0 when
// it went in. Root may write into blocks kept for root: the user may not.
int appendOneByteAsUser(const std::string& path) {
    const std::string answer = test_support::runAsUser(
        test_support::kOrdinaryUser, test_support::kOrdinaryGroup, [&]() -> std::string {
            const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
            if (fd < 0) return std::to_string(errno);
            const int writeError = write(fd, "A", 1) < 0 ? errno : 0;
            const int closeError = close(fd) != 0 ? errno : 0;
            return std::to_string(writeError != 0 ? writeError : closeError);
        });
    return std::stoi(answer);
}

// The ordinary user's fillforge-cli on a scratch volume: a copy in the volume's work folder,
// run from there.
class UserProgram {
public:
    explicit UserProgram(const ScratchVolume& volume) {
        const std::string mount = volume.mountPoint();
        m_work = mount.substr(0, mount.rfind('/'));
        chmod(m_work.c_str(), 0755);
        m_copy = m_work + "/fillforge-cli";
        std::filesystem::copy_file(cli_tests::cliProgram(), m_copy,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    ~UserProgram() { std::remove(m_copy.c_str()); }

    ChildResult run(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), m_copy);
        test_support::ChildOptions options;
        options.workingFolder = m_work;
        options.environment.push_back("LC_ALL=C.UTF-8");
        options.inChild = [] {
            if (setgroups(0, nullptr) != 0 || setgid(test_support::kOrdinaryGroup) != 0 ||
                setuid(test_support::kOrdinaryUser) != 0)
                _exit(126);
        };
        return test_support::runChild(arguments, options);
    }

private:
    std::string m_work;
    std::string m_copy;
};

// The figure a verbose fill names ("free bytes of /m: N expected"), -1 when it names none.
long long figureOf(const ChildResult& fill) {
    const std::string mark = "free bytes of ";
    const std::size_t at = fill.errors.find(mark);
    const std::size_t colon = fill.errors.find(": ", at);
    if (at == std::string::npos || colon == std::string::npos) return -1;
    return std::stoll(fill.errors.substr(colon + 2));
}

struct VolumeCase {
    const char* name;
    std::function<ScratchVolume()> make;
    bool quota = false;  // a btrfs quota group: the quota, not the drive, ends the fill
};

std::function<ScratchVolume()> imageOf(std::uint64_t size, std::vector<std::string> mkfs) {
    return [size, mkfs] { return ScratchVolume::image(size, mkfs); };
}

const std::vector<VolumeCase>& volumeCases() {
    static const std::vector<VolumeCase> cases = {
        {"btrfs 256 MiB, 40 MiB quota group",
         [] { return ScratchVolume::btrfsWithQuota(256 * kMiB, 40 * kMiB); }, true},
        {"ext4 32 MiB, 128-byte inodes",
         imageOf(32 * kMiB, {"mkfs.ext4", "-q", "-F", "-I", "128"})},
        {"xfs 300 MiB, 1 KiB blocks",
         imageOf(300 * kMiB, {"mkfs.xfs", "-q", "-f", "-b", "size=1024"})},
        {"xfs 300 MiB, 4 KiB blocks", imageOf(300 * kMiB, {"mkfs.xfs", "-q", "-f"})},
        {"ext2 32 MiB, 1 KiB blocks", imageOf(32 * kMiB, {"mkfs.ext2", "-q", "-F", "-b", "1024"})},
        {"ext2 32 MiB, 4 KiB blocks", imageOf(32 * kMiB, {"mkfs.ext2", "-q", "-F", "-b", "4096"})},
        {"ext3 32 MiB, 1 KiB blocks", imageOf(32 * kMiB, {"mkfs.ext3", "-q", "-F", "-b", "1024"})},
        {"ext3 32 MiB, 4 KiB blocks", imageOf(32 * kMiB, {"mkfs.ext3", "-q", "-F", "-b", "4096"})},
        {"tmpfs 32 MiB", [] { return ScratchVolume::tmpfs(32 * kMiB); }},
    };
    return cases;
}

// The folder of a volume the ordinary user fills, theirs.
std::string userFolderOf(const ScratchVolume& volume, const VolumeCase& c) {
    const std::string folder = c.quota ? volume.quotaFolder() : volume.mountPoint();
    chown(folder.c_str(), test_support::kOrdinaryUser, test_support::kOrdinaryGroup);
    return folder;
}

// Runs test on a fresh volume of each case, in the ordinary user's folder there with their copy
// of the program; a volume that cannot be made is named and left out. How many ran.
int onEachVolume(const std::vector<VolumeCase>& cases,
                 const std::function<void(const VolumeCase&, const std::string& folder,
                                          const UserProgram&)>& test) {
    int ran = 0;
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchVolume volume = c.make();
        if (!volume.ready()) {
            std::cout << "[  SKIPPED ] " << c.name << ": " << volume.skipReason() << "\n";
            continue;
        }
        ++ran;
        const std::string folder = userFolderOf(volume, c);
        const UserProgram program(volume);
        test(c, folder, program);
    }
    return ran;
}

TEST(FillVolumes, FreeFillsEveryVolumeFullWithItsAttributesAndAgainOverItsOwnOldFile) {
    const int ran = onEachVolume(volumeCases(), [](const VolumeCase& c, const std::string& folder,
                                                   const UserProgram& program) {
        const std::string path = folder + "/fill.bin";
        const int full = c.quota ? EDQUOT : ENOSPC;

        // The second round replaces the first one's file, whose space is room again.
        for (const char* round : {"fresh", "over its own old file"}) {
            SCOPED_TRACE(round);
            const ChildResult fill =
                program.run({"-v", "create", path, "--size", "free", "-a", "AH"});
            const long long size = fileSize(path);

            EXPECT_EQ(fill.exitStatus, 0) << fill.errors;
            EXPECT_GT(size, 0);
            EXPECT_NE(fill.errors.find("the drive took " + std::to_string(size) + " bytes"),
                      std::string::npos)
                << fill.errors;
            EXPECT_EQ(attributesOf(path), kArchiveHidden);
            EXPECT_EQ(appendOneByteAsUser(path), full) << "one more byte went in";
            std::cout << "[          ] " << c.name << ", " << round << ": figure " << figureOf(fill)
                      << ", fitted " << size << ", left " << freeBytesOf(folder) << " free\n";
        }
    });
    if (ran == 0) GTEST_SKIP() << "no volume could be made (mounting needs root)";
}

TEST(FillVolumes, AFullDiskQuotaIsMetAsAFullDriveAndDestroysNothing) {
    ScratchVolume volume = ScratchVolume::btrfsWithQuota(256 * kMiB, 40 * kMiB);
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    const std::string folder = volume.quotaFolder();
    const UserProgram program(volume);
    const std::string old = folder + "/old.bin";
    ASSERT_EQ(program.run({"create", old, "--size", "10M", "--fill", "o"}).exitStatus, 0);

    // A file over the quota is refused before the old one goes, naming the quota.
    const ChildResult over = program.run({"create", old, "--size", "60M"});
    EXPECT_EQ(over.exitStatus, 1);
    EXPECT_NE(over.errors.find("No space on disk for this file size"), std::string::npos)
        << over.errors;
    EXPECT_NE(over.errors.find("under your disk quota"), std::string::npos) << over.errors;
    EXPECT_EQ(fileSize(old), static_cast<long long>(10 * kMiB));

    // Rows past the quota are refused one by one and leave no file, large or small.
    std::vector<std::vector<std::string>> rows;
    for (int n = 0; n < 12; ++n)
        rows.push_back({folder + "/row" + std::to_string(n) + ".bin", n % 2 ? "8" : "300",
                        n % 2 ? "M" : "K", "", "1"});
    const std::string list = folder + "/rows.ini";
    test_support::writeFile(list, cli_tests::listText(rows));
    const ChildResult batch = program.run({"batch", list});
    EXPECT_EQ(batch.exitStatus, 1);
    int made = 0;
    for (const auto& row : rows) {
        const long long size = fileSize(row[0]);
        EXPECT_NE(size, 0) << row[0] << " was left empty";
        if (size > 0) ++made;
    }
    EXPECT_GT(made, 0);
    EXPECT_LT(made, 12);

    // Once the quota is used up, even a small file is refused, naming the quota, and left out.
    ASSERT_EQ(program.run({"create", folder + "/fill.bin", "--size", "free"}).exitStatus, 0);
    const ChildResult small = program.run({"create", folder + "/small.bin", "--size", "900K"});
    EXPECT_EQ(small.exitStatus, 1);
    EXPECT_NE(small.errors.find("quota"), std::string::npos) << small.errors;
    EXPECT_EQ(fileSize(folder + "/small.bin"), -1);
    EXPECT_EQ(appendOneByteAsUser(folder + "/fill.bin"), EDQUOT);
}

// Writes out everything the volume of folder still holds in memory.
void settleVolumeOf(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0) << folder;
    EXPECT_EQ(::syncfs(fd), 0);
    ::close(fd);
}

TEST(FillVolumes, TwoFillsAtOnceEndWithTheDriveFullAndNoFailure) {
    // Each fill ends when the drive is full: with its whole blocks and its attributes, or, when
    // it got no byte, refused with no file left.
    const std::vector<VolumeCase> cases = {
        {"tmpfs 128 MiB", [] { return ScratchVolume::tmpfs(128 * kMiB); }},
        {"ext4 128 MiB", imageOf(128 * kMiB, {"mkfs.ext4", "-q", "-F"})},
    };
    const int ran = onEachVolume(cases, [](const VolumeCase& c, const std::string& folder,
                                           const UserProgram& program) {
        const std::string paths[] = {folder + "/one.bin", folder + "/two.bin"};
        std::future<ChildResult> runs[2];
        for (int n = 0; n < 2; ++n)
            runs[n] = std::async(std::launch::async, [&, n] {
                return program.run({"create", paths[n], "--size", "free", "-a", "AH"});
            });
        // Both have ended before either file is looked at: while the other fill still runs, it
        // may hold room that it gives back at its end, and one more byte would then fit. The
        // volume is then settled as it will be once the bytes are on disk (ext4 places them
        // later, and may then need a block less than it held back).
        const ChildResult results[] = {runs[0].get(), runs[1].get()};
        settleVolumeOf(folder);
        int filled = 0;
        for (int n = 0; n < 2; ++n) {
            const ChildResult& result = results[n];
            const long long size = fileSize(paths[n]);
            if (result.exitStatus == 0) {
                ++filled;
                EXPECT_GT(size, 0) << result.errors;
                EXPECT_EQ(attributesOf(paths[n]), kArchiveHidden);
                EXPECT_EQ(appendOneByteAsUser(paths[n]), ENOSPC);
            } else {
                EXPECT_EQ(result.exitStatus, 1);
                EXPECT_NE(result.errors.find("There is max space of 0 Bytes"), std::string::npos)
                    << result.errors;
                EXPECT_EQ(size, -1) << "a fill that got nothing leaves no file";
            }
            std::cout << "[          ] " << c.name << ": " << paths[n] << " exit "
                      << result.exitStatus << ", " << size << " bytes\n";
        }
        EXPECT_GE(filled, 1);
        std::cout << "[          ] " << c.name << ": " << freeBytesOf(folder) << " left free\n";
    });
    if (ran == 0) GTEST_SKIP() << "no volume could be made (mounting needs root)";
}

TEST(FillVolumes, AFillInACompressedNtfsFolderIsRefusedBeforeItWritesAndOneBesideItFills) {
    // ntfs-3g mounted with "compression" compresses every file made in a folder marked so, and
    // keeps it so: a file of repeated bytes there would take almost no room.
    ScratchVolume volume =
        ScratchVolume::ntfsImage(64 * kMiB, "compression,uid=65534,gid=65534", "PACKED");
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    const std::string folder = volume.mountPoint() + "/packed";
    ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
    // FILE_ATTRIBUTE_COMPRESSED | FILE_ATTRIBUTE_DIRECTORY, big-endian.
    const unsigned char word[4] = {0, 0, 0x08, 0x10};
    ASSERT_EQ(setxattr(folder.c_str(), "system.ntfs_attrib_be", word, sizeof word, 0), 0)
        << std::strerror(errno);
    const UserProgram program(volume);
    const std::int64_t freeBefore = freeBytesOf(volume.mountPoint());

    const ChildResult packed =
        program.run({"-v", "create", folder + "/fill.bin", "--size", "free", "-a", "AH"});

    EXPECT_EQ(packed.exitStatus, 1);
    EXPECT_NE(packed.errors.find("Cannot fill the drive with \"" + folder +
                                 "/fill.bin\": its folder is compressed"),
              std::string::npos)
        << packed.errors;
    EXPECT_EQ(packed.errors.find("the drive took"), std::string::npos) << packed.errors;
    EXPECT_EQ(fileSize(folder + "/fill.bin"), -1);
    EXPECT_EQ(freeBytesOf(volume.mountPoint()), freeBefore);

    const std::string path = volume.mountPoint() + "/fill.bin";
    const ChildResult plain = program.run({"create", path, "--size", "free", "-a", "AH"});
    EXPECT_EQ(plain.exitStatus, 0) << plain.errors;
    EXPECT_EQ(attributesOf(path), kArchiveHidden);
    EXPECT_EQ(appendOneByteAsUser(path), ENOSPC);
    std::cout << "[          ] NTFS 64 MiB with a compressed folder: figure " << freeBefore
              << ", fitted " << fileSize(path) << " beside it, left "
              << freeBytesOf(volume.mountPoint()) << " free\n";
}

}  // namespace

TEST(FillVolumes, TheFigureAndAFillCountTheUsersOwnDiskQuota) {
    // ext4 with user quotas: the free figure is what the user's hard limit still allows, and a
    // fill ends at the limit. A kernel without quota support cannot mount such a volume.
    ScratchVolume volume =
        ScratchVolume::image(64 * kMiB, {"mkfs.ext4", "-q", "-F", "-O", "quota"});
    if (!volume.ready())
        GTEST_SKIP() << "no ext4 with quotas (a kernel without CONFIG_QUOTA refuses it): "
                     << volume.skipReason();
    const std::string folder = volume.mountPoint();
    chown(folder.c_str(), test_support::kOrdinaryUser, test_support::kOrdinaryGroup);
    constexpr std::uint64_t kLimit = 8 * kMiB;
    struct dqblk limit {};
    limit.dqb_bhardlimit = kLimit / 1024;
    limit.dqb_valid = QIF_BLIMITS;
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const long set = syscall(SYS_quotactl_fd, fd, QCMD(Q_SETQUOTA, USRQUOTA),
                             test_support::kOrdinaryUser, &limit);
    const int why = errno;
    close(fd);
    if (set != 0) GTEST_SKIP() << "cannot set a user quota: " << std::strerror(why);
    const UserProgram program(volume);

    const ChildResult info = program.run({"info", folder});
    const ChildResult fill =
        program.run({"-v", "create", folder + "/fill.bin", "--size", "free", "-a", "AH"});

    EXPECT_EQ(info.exitStatus, 0) << info.errors;
    const std::size_t at = info.output.find("Free Byte Space ");
    ASSERT_NE(at, std::string::npos) << info.output;
    EXPECT_LE(std::stoull(info.output.substr(at + 16)), kLimit);
    EXPECT_EQ(fill.exitStatus, 0) << fill.errors;
    EXPECT_GT(fileSize(folder + "/fill.bin"), 0);
    EXPECT_LE(fileSize(folder + "/fill.bin"), static_cast<long long>(kLimit));
    EXPECT_EQ(attributesOf(folder + "/fill.bin"), kArchiveHidden);
    EXPECT_EQ(appendOneByteAsUser(folder + "/fill.bin"), EDQUOT);
}
