// The parts of the file layer that are the same on every system.
#include "platform/file_system.h"

#include <cerrno>

namespace platform {

bool isReplaceable(EntryKind kind) {
    return kind == EntryKind::Missing || kind == EntryKind::RegularFile ||
           kind == EntryKind::SymbolicLink;
}

OsError notAFileError(const std::string& path, EntryKind kind) {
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
    return OsError{kind == EntryKind::Directory ? EISDIR : EINVAL, "type", path, what,
                   OsError::Kind::NotAFile};
}

}  // namespace platform
