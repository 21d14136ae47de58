#pragma once

#include <windows.h>

#include <string>

#include "platform/os_error.h"

namespace platform::win32 {

// ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers do not name.
inline constexpr DWORD kDiskQuotaExceeded = 1295;

// The portable kind of a Win32 error code; Other for one the program has no use for.
OsError::Kind kindOfWin32Error(DWORD code);

// The system's own text for a Win32 error code (FormatMessageW), without its final full stop.
std::string messageOf(DWORD code);

// An OsError for a Win32 error code met by operation on path through call (the Win32 function
// that failed): its kind and the system's text.
OsError errorOf(DWORD code, OsError::Operation operation, std::string call, std::string path);

// The same for GetLastError().
OsError lastError(OsError::Operation operation, std::string call, std::string path);

}  // namespace platform::win32
