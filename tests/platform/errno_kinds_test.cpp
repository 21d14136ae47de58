#include "platform/posix/errno_kinds.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

using Kind = platform::OsError::Kind;
using Operation = platform::OsError::Operation;

// Every errno the program tells apart, and some it does not, as the kinds code above platform/
// branches on: a wrong line here turns "file exists" into a failure, or a full quota into a
// full drive.
TEST(ErrnoKinds, EachErrnoIsItsPortableKind) {
    const struct {
        int code;
        Kind kind;
    } cases[] = {
        {ENOENT, Kind::Missing},
        {ENOTDIR, Kind::Missing},
        {EEXIST, Kind::Exists},
        {ENOSPC, Kind::Full},
        {EDQUOT, Kind::Quota},
        {EACCES, Kind::Denied},
        {EPERM, Kind::Denied},
        {ETXTBSY, Kind::Denied},
        {EROFS, Kind::ReadOnlyDrive},
        {EFBIG, Kind::TooLarge},
        {ENAMETOOLONG, Kind::NameUnusable},
        {EILSEQ, Kind::NameUnusable},
        {ELOOP, Kind::Link},
        {EOPNOTSUPP, Kind::Unsupported},
        {ENOTSUP, Kind::Unsupported},
        {ENOSYS, Kind::Unsupported},
        {EIO, Kind::Other},
        {EINVAL, Kind::Other},
        {EISDIR, Kind::Other},
        {EBADF, Kind::Other},
        {0, Kind::Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::strerror(c.code));
        EXPECT_EQ(platform::posix::kindOfErrno(c.code), c.kind);
    }
}

TEST(ErrnoKinds, AnErrorKeepsWhatWasDoneAndTheSystemsText) {
    const platform::OsError error =
        platform::posix::errorOf(EDQUOT, Operation::Reserve, "fallocate", "/m/a.bin");
    EXPECT_EQ(error.kind, Kind::Quota);
    EXPECT_EQ(error.operation, Operation::Reserve);
    EXPECT_EQ(error.call, "fallocate");
    EXPECT_EQ(error.describe(),
              "Cannot reserve space for \"/m/a.bin\": " + std::string(std::strerror(EDQUOT)));

    // An error made without a call speaks the system's words for its kind.
    const platform::OsError missing =
        platform::OsError::ofKind(Kind::Missing, Operation::Look, "/m/gone");
    EXPECT_EQ(missing.text, std::strerror(ENOENT));
    EXPECT_EQ(platform::posix::kindOfErrno(ENOENT), missing.kind);
}

}  // namespace
