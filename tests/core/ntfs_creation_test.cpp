// Files made on an NTFS disk through ntfs-3g carry their attributes in the disk's own attribute
// word, the one Windows reads, and no user.DOSATTRIB stream; the disk is mounted as a desktop
// mounts a USB disk for a user (uid=, gid=), with mapped permissions, and by root.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/common/attribute_letters.h"
#include "core/run/batch_command.h"
#include "core/run/single_file_command.h"
#include "platform/file_attributes.h"
#include "tests/support/as_user.h"
#include "tests/support/file_inspection.h"
#include "tests/support/fixed_drive_space.h"
#include "tests/support/recording_window.h"
#include "tests/support/scratch_volume.h"
#include "tests/support/temp_folder.h"
#include "tests/support/vector_file_list.h"

namespace {

using test_support::fileSize;

constexpr std::int64_t kFileSize = 3000;  // two whole blocks and a tail

// Every choice of the attribute letters, the empty one included.
std::vector<core::AttributeChoice> everyChoice() {
    const std::size_t count = platform::kAttributeLetters.size();
    std::vector<core::AttributeChoice> choices;
    for (unsigned mask = 0; mask < 1u << count; ++mask) {
        core::AttributeChoice choice;
        for (std::size_t i = 0; i < count; ++i)
            if (mask & 1u << i) choice.bits |= platform::kAttributeLetters[i].bit;
        choices.push_back(choice);
    }
    return choices;
}

std::string fileNameOf(const char* command, const core::AttributeChoice& choice) {
    const std::string letters = core::attributeLetters(choice);
    return std::string(command) + "-" + (letters.empty() ? "none" : letters) + ".bin";
}

// The attribute word of a fresh file given bits, as ntfs-3g shows it: Windows' Normal for none.
// The disk itself holds the bits alone, 0 for none, as Windows writes it.
std::uint32_t shownWord(std::uint32_t bits) {
    return bits != 0 ? bits : platform::kAttributeNormal;
}

// Makes every choice in folder with "Create File" and with one batch of "Create File(s)", and
// replaces a read-only, hidden file with an archive one. Runs as whichever user the test chose;
// returns every message shown, one a line (none is expected).
std::string makeEveryChoice(const std::string& folder) {
    test_support::FixedDriveSpace drive;
    test_support::RecordingDialogs dialogs;
    test_support::RecordingWindow window;
    core::AppState state;
    core::CommandContext context{platform::systemFileSystem(), drive, dialogs, window, state};
    const auto createFile = [&](const std::string& name, std::int64_t size, std::uint32_t bits) {
        core::SingleFileRequest request{folder + "/" + name, size, core::SizeUnit::Bytes, true,
                                        [bits] { return bits; }};
        core::runSingleFileCommand(context, request);
    };

    test_support::VectorFileList rows;
    for (const core::AttributeChoice& choice : everyChoice()) {
        createFile(fileNameOf("single", choice), kFileSize, core::attributeBits(choice));
        rows.entries.push_back({folder + "/" + fileNameOf("batch", choice),
                                std::to_string(kFileSize), "B", core::attributeLetters(choice),
                                true});
    }
    core::runBatchCommand(context, rows, [] { return true; });

    createFile("replaced.bin", 1024, platform::kAttributeReadOnly | platform::kAttributeHidden);
    createFile("replaced.bin", 5, platform::kAttributeArchive);

    std::string shown;
    for (const auto& message : dialogs.shown) shown += message.text + "\n";
    return shown;
}

TEST(NtfsCreation, EveryAttributeChoiceOfBothCommandsIsTheDisksOwnAttributeWord) {
    struct Mount {
        const char* name;
        const char* options;
        bool byOrdinaryUser;   // the files are made by uid 65534, not root
        bool mapsPermissions;  // the mount keeps mode bits, so Read Only clears the write bits
    };
    const Mount mounts[] = {
        {"owned by an ordinary user (uid=, gid=) and made by that user", "uid=65534,gid=65534",
         true, false},
        {"mapped permissions, files made by an ordinary user", "permissions", true, true},
        {"default mount, files made by root", "", false, false},
    };
    for (const Mount& mount : mounts) {
        SCOPED_TRACE(mount.name);
        test_support::ScratchVolume volume =
            test_support::ScratchVolume::ntfsImage(16 << 20, mount.options);
        if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
        const std::string folder = volume.mountPoint() + "/files";
        ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
        if (mount.byOrdinaryUser) {
            ASSERT_EQ(
                ::chown(folder.c_str(), test_support::kOrdinaryUser, test_support::kOrdinaryGroup),
                0);
        }

        const auto make = [&] { return makeEveryChoice(folder); };
        EXPECT_EQ(mount.byOrdinaryUser ? test_support::runAsUser(test_support::kOrdinaryUser,
                                                                 test_support::kOrdinaryGroup, make)
                                       : make(),
                  "");

        std::vector<std::pair<std::string, std::uint32_t>> expected;  // file name, DOS bits
        for (const core::AttributeChoice& choice : everyChoice()) {
            for (const char* command : {"single", "batch"})
                expected.emplace_back(fileNameOf(command, choice), core::attributeBits(choice));
        }
        expected.emplace_back("replaced.bin", platform::kAttributeArchive);

        for (const auto& [name, bits] : expected) {
            SCOPED_TRACE(name);
            const std::string path = folder + "/" + name;
            EXPECT_EQ(fileSize(path), name == "replaced.bin" ? 5 : kFileSize);
            EXPECT_EQ(test_support::ntfsAttributeWord(path), shownWord(bits));
            EXPECT_EQ(test_support::dosAttributeText(path), "");
            struct stat info {};
            ASSERT_EQ(::stat(path.c_str(), &info), 0);
            if (mount.byOrdinaryUser) {
                EXPECT_EQ(info.st_uid, test_support::kOrdinaryUser);
            }
            if (mount.mapsPermissions) {
                const bool readOnly = bits & platform::kAttributeReadOnly;
                EXPECT_EQ((info.st_mode & 0222) == 0, readOnly) << std::oct << info.st_mode;
            }
        }

        // What Windows will find: the record as the disk holds it, read with the volume
        // unmounted.
        ASSERT_EQ(volume.unmount(), "");
        for (const auto& [name, bits] : expected) {
            SCOPED_TRACE(name);
            const test_support::NtfsRecord record =
                test_support::ntfsRecordOf(volume.device(), "/files/" + name);
            ASSERT_EQ(record.failure, "");
            EXPECT_EQ(record.attributeWord, bits);
            EXPECT_EQ(std::count(record.namedAttributes.begin(), record.namedAttributes.end(),
                                 "DOSATTRIB"),
                      0);
        }
    }
}

}  // namespace
