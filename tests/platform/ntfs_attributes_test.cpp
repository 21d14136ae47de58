// The file layer on an NTFS volume through ntfs-3g: the DOS bits are the volume's own attribute
// word, its other bits stay, and reading the attributes back reads that word.
#include <gtest/gtest.h>
#include <sys/xattr.h>

#include <cstdint>
#include <string>

#include "platform/file_attributes.h"
#include "platform/file_system.h"
#include "platform/posix/ntfs_attribute_word.h"
#include "tests/support/file_inspection.h"
#include "tests/support/scratch_volume.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace platform;

constexpr std::uint32_t kNotContentIndexed = 0x2000;  // an NTFS bit the DOS letters do not touch

// Gives the file an attribute word as Windows might have left it.
void setWord(const std::string& path, std::uint32_t word) {
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(word >> 24), static_cast<unsigned char>(word >> 16),
        static_cast<unsigned char>(word >> 8), static_cast<unsigned char>(word)};
    ASSERT_EQ(::lsetxattr(path.c_str(), "system.ntfs_attrib_be", bytes, sizeof bytes, 0), 0);
}

TEST(NtfsAttributes, TheFourBitsAreTheVolumesWordWithItsOtherBitsKept) {
    auto volume = test_support::ScratchVolume::ntfsImage(8 << 20, "");
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    FileSystem& files = systemFileSystem();
    const std::string path = volume.mountPoint() + "/f";
    test_support::writeFile(path, "");

    struct Case {
        std::uint32_t wordBefore;
        std::uint32_t bits;
        std::uint32_t wordAfter;
        std::uint32_t readBack;
    };
    const Case cases[] = {
        {kNotContentIndexed | 0x20, 0x27, kNotContentIndexed | 0x27, 0x27},
        {kNotContentIndexed | 0x27, 0x02, kNotContentIndexed | 0x02, 0x02},
        // Normal clears the four letters and nothing else.
        {kNotContentIndexed | 0x27, kAttributeNormal, kNotContentIndexed, kAttributeNormal},
        // With nothing left the word is Normal alone, and Normal never stays beside a letter.
        {0x21, kAttributeNormal, kAttributeNormal, kAttributeNormal},
        {kAttributeNormal, 0x01, 0x01, 0x01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.wordBefore << " + " << c.bits);
        setWord(path, c.wordBefore);
        ASSERT_FALSE(files.setAttributes(path, c.bits));
        EXPECT_EQ(test_support::ntfsAttributeWord(path), c.wordAfter);
        EXPECT_EQ(test_support::dosAttributeText(path), "");
        const Result<std::uint32_t> read = files.attributes(path);
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.value(), c.readBack);
    }
}

// The word built for the DOS bits, as it goes to ntfs-3g (which does not show a Normal bit beside
// a letter when the word is read back, so a volume cannot tell): Normal never stays beside a
// letter, and asking for Normal leaves no letter.
TEST(NtfsAttributes, TheWordBuiltForALetterNeverKeepsNormal) {
    const struct {
        std::uint32_t wordBefore;
        std::uint32_t bits;
        std::uint32_t word;
    } cases[] = {
        {kAttributeNormal, kAttributeReadOnly, kAttributeReadOnly},
        {kAttributeNormal | kNotContentIndexed, kAttributeArchive,
         kAttributeArchive | kNotContentIndexed},
        {kAttributeNormal, kAttributeHidden | kAttributeSystem,
         kAttributeHidden | kAttributeSystem},
        {kAttributeArchive | kAttributeReadOnly, kAttributeNormal, 0},
        {kAttributeNormal | kNotContentIndexed, kAttributeNormal, kNotContentIndexed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.wordBefore << " + " << c.bits);
        EXPECT_EQ(posix::ntfsWordWithDosBits(c.wordBefore, c.bits), c.word);
    }
}

// A user.DOSATTRIB left on an NTFS file (by an older version, or by hand) is only a named
// stream; the word is what the file has.
TEST(NtfsAttributes, ReadingBackTrustsTheWordOverAStrayDosAttribStream) {
    auto volume = test_support::ScratchVolume::ntfsImage(8 << 20, "");
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    const std::string path = volume.mountPoint() + "/f";
    test_support::writeFile(path, "");
    ASSERT_EQ(::lsetxattr(path.c_str(), "user.DOSATTRIB", "0x27", 4, 0), 0);
    setWord(path, 0x22);
    EXPECT_EQ(systemFileSystem().attributes(path).value(), 0x22u);
}

}  // namespace
