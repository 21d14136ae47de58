// Win32's error codes as the portable kinds that code above platform/ branches on.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/win32/error_kinds.h"

namespace {

using Kind = platform::OsError::Kind;
using Operation = platform::OsError::Operation;

// A wrong line here turns "file exists" into a failure, a full quota into a full drive, or a
// device name into a file that is not there.
TEST(Win32ErrorKinds, EachCodeIsItsPortableKind) {
    const struct {
        DWORD code;
        Kind kind;
    } cases[] = {
        {ERROR_FILE_NOT_FOUND, Kind::Missing},
        {ERROR_PATH_NOT_FOUND, Kind::Missing},
        {ERROR_INVALID_DRIVE, Kind::Missing},
        {ERROR_BAD_NETPATH, Kind::Missing},
        {ERROR_BAD_NET_NAME, Kind::Missing},
        {ERROR_DIRECTORY, Kind::Missing},
        {ERROR_FILE_EXISTS, Kind::Exists},
        {ERROR_ALREADY_EXISTS, Kind::Exists},
        {ERROR_DISK_FULL, Kind::Full},
        {ERROR_HANDLE_DISK_FULL, Kind::Full},
        {platform::win32::kDiskQuotaExceeded, Kind::Quota},
        {ERROR_ACCESS_DENIED, Kind::Denied},
        {ERROR_SHARING_VIOLATION, Kind::Denied},
        {ERROR_LOCK_VIOLATION, Kind::Denied},
        {ERROR_WRITE_PROTECT, Kind::ReadOnlyDrive},
        {223, Kind::TooLarge},  // ERROR_FILE_TOO_LARGE
        {ERROR_FILENAME_EXCED_RANGE, Kind::NameUnusable},
        {ERROR_INVALID_NAME, Kind::NameUnusable},
        {ERROR_BAD_PATHNAME, Kind::NameUnusable},
        {1921, Kind::Link},  // ERROR_CANT_RESOLVE_FILENAME
        {ERROR_NOT_SUPPORTED, Kind::Unsupported},
        {ERROR_INVALID_FUNCTION, Kind::Unsupported},
        {ERROR_CALL_NOT_IMPLEMENTED, Kind::Unsupported},
        {ERROR_GEN_FAILURE, Kind::Other},
        {ERROR_INVALID_PARAMETER, Kind::Other},
        {ERROR_NOT_ENOUGH_MEMORY, Kind::Other},
        {ERROR_SUCCESS, Kind::Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("Windows error " + std::to_string(c.code));
        EXPECT_EQ(platform::win32::kindOfWin32Error(c.code), c.kind);
    }
}

TEST(Win32ErrorKinds, AnErrorNamesTheCallMadeAndKeepsTheSystemsText) {
    const platform::OsError error = platform::win32::errorOf(
        ERROR_DISK_FULL, Operation::Reserve, "SetFileInformationByHandle", "C:\\a.bin");
    EXPECT_EQ(error.kind, Kind::Full);
    EXPECT_EQ(error.operation, Operation::Reserve);
    EXPECT_EQ(error.call, "SetFileInformationByHandle");
    EXPECT_EQ(error.text, platform::win32::messageOf(ERROR_DISK_FULL));
    EXPECT_EQ(error.describe(), "Cannot reserve space for \"C:\\a.bin\": " + error.text);

    // An error made without a call speaks the system's words for its kind.
    EXPECT_EQ(platform::systemTextOf(Kind::Missing),
              platform::win32::messageOf(ERROR_FILE_NOT_FOUND));
}

}  // namespace
