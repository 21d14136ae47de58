#include "platform/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <string>

#include "platform/buffered_output_file.h"
#include "platform/file_attributes.h"
#include "tests/support/recording_file_system.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace platform;

std::string dosAttributeText(const std::string& path) {
    char text[32] = {};
    const ssize_t length = ::getxattr(path.c_str(), "user.DOSATTRIB", text, sizeof text);
    return length > 0 ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

TEST(PosixFileSystem, AttributesGoToWriteBitsAndDosAttrib) {
    test_support::TempFolder folder;
    const std::string path = folder.file("f");
    FileSystem& files = systemFileSystem();
    ASSERT_FALSE(files.createEmpty(path));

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
        EXPECT_EQ(dosAttributeText(path), c.text);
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

}  // namespace
