#include "platform/file_system.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

#include "platform/buffered_output_file.h"
#include "platform/file_attributes.h"
#include "platform/process_signals.h"
#include "platform/whole_file.h"
#include "tests/support/as_user.h"
#include "tests/support/file_inspection.h"
#include "tests/support/recording_file_system.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace platform;

TEST(PosixFileSystem, AttributesGoToWriteBitsAndDosAttrib) {
    test_support::TempFolder folder;
    const std::string path = folder.file("f");
    FileSystem& files = systemFileSystem();
    test_support::writeFile(path, "");

    struct Case {
        std::uint32_t bits;
        const char* text;
        bool ownerWrite;
    };
    for (const Case& c : {Case{0x27, "0x27", false}, Case{0x20, "0x20", true},
                          Case{0x01, "0x1", false}, Case{0x80, "0x80", true}}) {
        SCOPED_TRACE(c.text);
        ASSERT_FALSE(files.setAttributes(path, c.bits));
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ((info.st_mode & S_IWUSR) != 0, c.ownerWrite);
        if (!c.ownerWrite) {
            EXPECT_EQ(info.st_mode & (S_IWGRP | S_IWOTH), 0u);
        }
        EXPECT_EQ(test_support::dosAttributeText(path), c.text);
        EXPECT_EQ(files.attributes(path).value(), c.bits);
    }
}

TEST(PosixFileSystem, RegularFilesOnlyAndErrorsCarryTheCall) {
    test_support::TempFolder folder;
    FileSystem& files = systemFileSystem();
    const std::string path = folder.file("f");
    test_support::writeFile(path, "x");

    EXPECT_TRUE(files.isRegularFile(path));
    EXPECT_FALSE(files.isRegularFile(folder.path()));
    EXPECT_FALSE(files.isRegularFile(folder.file("missing")));

    const MaybeError error = files.deleteFile(folder.file("missing"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->call, "unlink");
    EXPECT_EQ(error->describe(),
              "Cannot delete \"" + folder.file("missing") + "\": No such file or directory");
}

// The last line of defence, for a target swapped after the commands looked at it: the calls that
// open a file refuse anything but a regular file, never follow a link and never block.
TEST(PosixFileSystem, OpeningCallsRefuseLinksFifosAndFoldersAndChangeNothing) {
    test_support::TempFolder folder;
    FileSystem& files = systemFileSystem();
    const std::string destination = folder.file("destination");
    test_support::writeFile(destination, "keep");
    const std::string target = folder.file("target");

    struct Case {
        const char* name;
        std::function<int()> make;
        const char* reason;
    };
    const Case cases[] = {
        {"link to a file", [&] { return ::symlink(destination.c_str(), target.c_str()); },
         "Is a symbolic link"},
        {"dangling link", [&] { return ::symlink(folder.file("new").c_str(), target.c_str()); },
         "Is a symbolic link"},
        {"FIFO", [&] { return ::mkfifo(target.c_str(), 0644); }, "a FIFO"},
        {"folder", [&] { return ::mkdir(target.c_str(), 0755); }, "a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink(target.c_str());
        ::rmdir(target.c_str());
        ASSERT_EQ(c.make(), 0);

        const Result<FileHandle> opened = files.openForRewrite(target);
        ASSERT_FALSE(opened.ok());
        EXPECT_NE(opened.error().describe().find(c.reason), std::string::npos)
            << opened.error().describe();
        EXPECT_TRUE(files.setAttributes(target, kAttributeReadOnly).has_value());
        EXPECT_FALSE(files.createNew(target).ok());

        EXPECT_EQ(test_support::readFile(destination), "keep");
        EXPECT_NE(test_support::modeBits(destination) & 0200, 0);
        EXPECT_EQ(test_support::dosAttributeText(destination), "");
        EXPECT_EQ(test_support::fileSize(folder.file("new")), -1);
    }
}

// A save through a link into another folder lasts once the folder that holds the new file is
// flushed, and that is the destination's. Flushing a folder means opening it for reading: the
// link's folder here can only be passed through, so a save that flushed it would fail. Run as an
// ordinary user, for whom the permission bits count.
// The kernel file system check of a missing target keeps its answer for the folder. A folder
// that is on another volume by the time its next file is made (here a link re-pointed to an
// mqueue mount, where a create makes a message queue) is caught by the new file's own volume:
// the file is refused and gone again, and the folder is asked anew.
TEST(PosixFileSystem, ANewFileOnAKernelFileSystemItsFolderMovedToIsRefusedAndRemoved) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting mqueue needs root";
    test_support::TempFolder folder;
    const std::string plain = folder.file("plain");
    const std::string queues = folder.file("queues");
    const std::string link = folder.file("link");
    ASSERT_EQ(::mkdir(plain.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(queues.c_str(), 0700), 0);
    if (::mount("none", queues.c_str(), "mqueue", 0, nullptr) != 0)
        GTEST_SKIP() << "mqueue cannot be mounted here: " << std::strerror(errno);
    // A queue outlives its mount: one made by a failing run goes before the mount does.
    struct Unmount {
        std::string at;
        ~Unmount() {
            ::unlink((at + "/b.bin").c_str());
            ::umount2(at.c_str(), MNT_DETACH);
        }
    } unmount{queues};
    ASSERT_EQ(::symlink(plain.c_str(), link.c_str()), 0);
    FileSystem& files = systemFileSystem();
    EXPECT_FALSE(protectedTargetRefusal(link + "/a.bin", EntryKind::Missing));
    Result<FileHandle> first = files.createNew(link + "/a.bin");
    ASSERT_TRUE(first.ok()) << first.error().describe();
    ASSERT_FALSE(files.closeFile(first.value(), link + "/a.bin"));

    ASSERT_EQ(::unlink(link.c_str()), 0);
    ASSERT_EQ(::symlink(queues.c_str(), link.c_str()), 0);
    const Result<FileHandle> moved = files.createNew(link + "/b.bin");

    ASSERT_FALSE(moved.ok());
    EXPECT_NE(moved.error().text.find("mqueue"), std::string::npos) << moved.error().describe();
    EXPECT_EQ(test_support::fileSize(queues + "/b.bin"), -1);
    EXPECT_TRUE(protectedTargetRefusal(link + "/c.bin", EntryKind::Missing));
}

TEST(ReplaceFileAtomically, ASaveThroughALinkFlushesTheFolderOfTheFileItLeadsTo) {
    test_support::TempFolder folder;
    const std::string links = folder.file("links");
    const std::string real = folder.file("real");
    ASSERT_EQ(::mkdir(links.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(real.c_str(), 0755), 0);
    ASSERT_EQ(::symlink("../real/list.ini", (links + "/list.ini").c_str()), 0);
    const auto save = [&]() -> std::string {
        if (::chmod(links.c_str(), 0111) != 0) return "cannot chmod the link's folder";
        const MaybeError error = replaceFileAtomically(links + "/list.ini", "[General]\n");
        ::chmod(links.c_str(), 0755);
        return error ? error->describe() : "";
    };
    std::string failure;
    if (::geteuid() == 0) {
        for (const std::string& path : {folder.path(), links, real})
            ASSERT_EQ(
                ::chown(path.c_str(), test_support::kOrdinaryUser, test_support::kOrdinaryGroup),
                0);
        failure = test_support::runAsUser(test_support::kOrdinaryUser, test_support::kOrdinaryGroup,
                                          save);
    } else {
        failure = save();
    }

    EXPECT_EQ(failure, "");
    EXPECT_EQ(test_support::readFile(real + "/list.ini"), "[General]\n");
    EXPECT_TRUE(test_support::isSymbolicLink(links + "/list.ini"));
}

// Under a file-size limit (ulimit -f) a write past it is an error with its reason, not the end
// of the program. In a child process, whose limit and signal handling the test may change.
TEST(PosixFileSystem, AWritePastTheFileSizeLimitIsAnErrorNotTheEnd) {
    test_support::TempFolder folder;
    const std::string path = folder.file("limited");
    const pid_t child = ::fork();
    if (child == 0) {
        platform::reportFileSizeLimitAsError();
        const struct rlimit limit { 8192, 8192 };
        ::setrlimit(RLIMIT_FSIZE, &limit);
        FileSystem& files = systemFileSystem();
        const Result<FileHandle> opened = files.openForRewrite(path);
        if (!opened.ok()) ::_exit(2);
        const std::string data(16384, 'A');
        const MaybeError error = files.writeBytes(opened.value(), data.data(), data.size(), path);
        files.closeFile(opened.value(), path);
        const bool reported = error && error->kind == platform::OsError::Kind::TooLarge &&
                              error->describe() == "Cannot write \"" + path + "\": File too large";
        ::_exit(reported ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(test_support::fileSize(path), 8192);
}

TEST(BufferedOutputFile, WholeBuffersReachTheFileLayerAsOneWriteEach) {
    // 2,800 bytes in pieces of 700, through the window's 1,024-byte buffer and other sizes.
    const struct {
        std::size_t bufferSize;
        std::vector<std::size_t> writes;
    } cases[] = {
        {BufferedOutputFile::kBufferSize, {1024, 1024, 752}},
        {1000, {1000, 1000, 800}},
        {1024 * 1024, {2800}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bufferSize);
        test_support::TempFolder folder;
        test_support::RecordingFileSystem files;
        const std::string path = folder.file("f");
        {
            BufferedOutputFile output(files, c.bufferSize);
            ASSERT_FALSE(output.open(path));
            const std::string piece(700, 'p');
            for (int i = 0; i < 4; ++i) ASSERT_FALSE(output.write(piece.data(), piece.size()));
            // Left open on purpose: the destructor must flush and close.
        }
        EXPECT_EQ(files.writeSizes(), c.writes);
        EXPECT_TRUE(files.openHandles().empty());
        EXPECT_EQ(test_support::fileSize(path), 2800);
    }
}

// The buffer remembers which of its bytes already hold a repeated byte; whatever the pieces, the
// files hold exactly what was written, also when one buffer serves several files.
TEST(BufferedOutputFile, RepeatedBytesAndPlainPiecesMixedLandAsWritten) {
    struct Piece {
        char byte;  // 0: a plain write of the text "xyz" cut to count
        std::size_t count;
    };
    const struct {
        const char* name;
        std::vector<std::vector<Piece>> files;  // one buffer of 4 bytes, file after file
    } cases[] = {
        {"one byte over several buffers", {{{'A', 11}}}},
        {"another byte after a flush", {{{'A', 4}, {'B', 6}}}},
        {"another byte inside a buffer", {{{'A', 2}, {'B', 3}, {'A', 5}}}},
        {"a plain piece inside a run", {{{'A', 3}, {0, 2}, {'A', 7}}}},
        {"the next file reuses the buffer",
         {{{'A', 6}}, {{'A', 1}, {0, 3}, {'A', 9}}, {{'B', 2}, {'A', 8}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::TempFolder folder;
        test_support::RecordingFileSystem files;
        BufferedOutputFile output(files, 4);
        for (std::size_t n = 0; n < c.files.size(); ++n) {
            const std::string path = folder.file("f" + std::to_string(n));
            ASSERT_FALSE(output.open(path));
            std::string expected;
            for (const Piece& piece : c.files[n]) {
                if (piece.byte != 0) {
                    ASSERT_FALSE(output.writeRepeated(piece.byte, piece.count));
                    expected.append(piece.count, piece.byte);
                } else {
                    const std::string text = std::string("xyz").substr(0, piece.count);
                    ASSERT_FALSE(output.write(text.data(), text.size()));
                    expected += text;
                }
            }
            ASSERT_FALSE(output.close());
            EXPECT_EQ(test_support::readFile(path), expected) << "file " << n;
        }
    }
}

}  // namespace
