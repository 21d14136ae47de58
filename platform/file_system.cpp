// The parts of the file layer that are the same on every system.
#include "platform/file_system.h"

#include "platform/file_attributes.h"
#include "platform/whole_file.h"

namespace platform {

// Only these three kinds count; a directory, device, FIFO or socket gives false.
bool isReplaceable(EntryKind kind) {
    return kind == EntryKind::Missing || kind == EntryKind::RegularFile ||
           kind == EntryKind::SymbolicLink;
}

OsError notAFileError(const std::string& path, EntryKind kind) {
    // Kinds with no case below keep this default text.
    const char* what = "not a regular file";
    switch (kind) {
        case EntryKind::Directory:
            what = "a directory";
            break;
        case EntryKind::CharacterDevice:
            what = "a character device";
            break;
        case EntryKind::BlockDevice:
            what = "a block device";
            break;
        case EntryKind::Fifo:
            what = "a FIFO";
            break;
        case EntryKind::Socket:
            what = "a socket";
            break;
        default:
            break;
    }
    // The operation is Look and the call stays empty, as for a refusal. describe() puts the text
    // into its sentence, e.g. "/dev/sdb" is a block device, not a file.
    return OsError{OsError::Operation::Look, OsError::Kind::NotAFile, path, what, {}};
}

namespace {

// The letters as a list for a sentence: "H", "H and S", "R, H and S".
std::string letterList(const std::string& letters) {
    std::string text;
    for (std::size_t n = 0; n < letters.size(); ++n) {
        // Every separator but the last is ", ", and the last is " and ". For "RHS": n=1 adds ", H"
        // and n=2 adds " and S", giving "R, H and S". One letter gives just that letter, and none
        // gives an empty string.
        if (n > 0) text += n + 1 == letters.size() ? " and " : ", ";
        text += letters[n];
    }
    return text;
}

}  // namespace

OsError attributesNotKeptError(const std::string& path, std::uint32_t missing,
                               const std::string& why) {
    // For missing = 0x06 (Hidden|System), lettersOfBits gives "HS", so the text reads "the drive
    // does not keep H and S (why)". Bits outside the four attributes are left out of the text.
    return OsError{
        OsError::Operation::SetAttributes,
        OsError::Kind::NotKept,
        path,
        "the drive does not keep " + letterList(lettersOfBits(missing)) + " (" + why + ")",
        {}};
}

bool FileSystem::isRegularFile(const std::string& path) {
    const Result<EntryKind> kind = targetKind(path);
    // When targetKind fails, the answer is false, the same as for a folder or for nothing.
    return kind.ok() && kind.value() == EntryKind::RegularFile;
}

bool FileSystem::folderIsWritable(const std::string& folder) {
    return platform::folderIsWritable(folder);
}

std::int64_t FileSystem::spaceFreedByDeleting(const std::string&) { return 0; }

MaybeError FileSystem::keepUncompressed(FileHandle, const std::string&) { return std::nullopt; }

MaybeError FileSystem::settleAllocation(FileHandle, const std::string&) { return std::nullopt; }

// The room is the size asked for, but marked unknown, so it tells nothing about whether the file
// fits.
Result<SpaceReservation> FileSystem::roomForNewFile(const std::string&, std::int64_t size) {
    return SpaceReservation{size, false};
}

}  // namespace platform
