// Linux's errno values as the portable kinds of OsError.
#include "platform/posix/errno_kinds.h"

#include <cerrno>
#include <cstring>

namespace platform::posix {
namespace {

using Kind = OsError::Kind;

// Each errno the program tells apart, and its kind; the rest are Other. The first of a kind is
// the one whose text an error made without a call speaks.
constexpr struct {
    int code;
    Kind kind;
} kErrnoKinds[] = {
    {ENOENT, Kind::Missing},
    {ENOTDIR, Kind::Missing},  // a file where the path needs a folder
    {EEXIST, Kind::Exists},
    {ENOSPC, Kind::Full},
    {EDQUOT, Kind::Quota},
    {EACCES, Kind::Denied},
    {EPERM, Kind::Denied},
    {ETXTBSY, Kind::Denied},  // a program that is running
    {EROFS, Kind::ReadOnlyDrive},
    {EFBIG, Kind::TooLarge},
    {ENAMETOOLONG, Kind::NameUnusable},
    {EILSEQ, Kind::NameUnusable},  // characters the drive's names cannot hold
    {ELOOP, Kind::Link},
    {EOPNOTSUPP, Kind::Unsupported},  // ENOTSUP on Linux
    {ENOSYS, Kind::Unsupported},
};

// The errno whose text stands for kind.
int errnoOfKind(Kind kind) {
    for (const auto& known : kErrnoKinds) {
        if (known.kind == kind) return known.code;
    }
    return EIO;
}

}  // namespace

OsError::Kind kindOfErrno(int code) {
    for (const auto& known : kErrnoKinds) {
        if (known.code == code) return known.kind;
    }
    return Kind::Other;
}

OsError errorOf(int code, OsError::Operation operation, std::string call, std::string path) {
    return OsError{operation, kindOfErrno(code), std::move(path), std::strerror(code),
                   std::move(call)};
}

}  // namespace platform::posix

namespace platform {

std::string systemTextOf(OsError::Kind kind) { return std::strerror(posix::errnoOfKind(kind)); }

}  // namespace platform
