// Win32 error codes as the portable kinds of OsError.
#include "platform/win32/error_kinds.h"

#include "platform/win32/wide_text.h"

namespace platform::win32 {
namespace {

using Kind = OsError::Kind;

// Each Win32 error the program tells apart, and its kind; the rest are Other. The first of a kind
// is the one whose text an error made without a call speaks.
constexpr struct {
    DWORD code;
    Kind kind;
} kErrorKinds[] = {
    {ERROR_FILE_NOT_FOUND, Kind::Missing},
    {ERROR_PATH_NOT_FOUND, Kind::Missing},
    {ERROR_INVALID_DRIVE, Kind::Missing},
    {ERROR_BAD_NETPATH, Kind::Missing},
    {ERROR_BAD_NET_NAME, Kind::Missing},
    {ERROR_DIRECTORY, Kind::Missing},  // a file where the path needs a folder
    {ERROR_FILE_EXISTS, Kind::Exists},
    {ERROR_ALREADY_EXISTS, Kind::Exists},
    {ERROR_DISK_FULL, Kind::Full},
    {ERROR_HANDLE_DISK_FULL, Kind::Full},
    {kDiskQuotaExceeded, Kind::Quota},
    {ERROR_ACCESS_DENIED, Kind::Denied},
    {ERROR_SHARING_VIOLATION, Kind::Denied},  // open in another program
    {ERROR_LOCK_VIOLATION, Kind::Denied},
    {ERROR_WRITE_PROTECT, Kind::ReadOnlyDrive},
    {223, Kind::TooLarge},  // ERROR_FILE_TOO_LARGE, which MinGW's headers do not name
    {ERROR_INVALID_NAME, Kind::NameUnusable},
    {ERROR_FILENAME_EXCED_RANGE, Kind::NameUnusable},
    {ERROR_BAD_PATHNAME, Kind::NameUnusable},
    {1921, Kind::Link},  // ERROR_CANT_RESOLVE_FILENAME: links that lead round in a loop
    {ERROR_NOT_SUPPORTED, Kind::Unsupported},
    {ERROR_INVALID_FUNCTION, Kind::Unsupported},
    {ERROR_CALL_NOT_IMPLEMENTED, Kind::Unsupported},
};

// The code whose text stands for kind.
DWORD codeOfKind(Kind kind) {
    for (const auto& known : kErrorKinds) {
        if (known.kind == kind) return known.code;
    }
    return ERROR_GEN_FAILURE;
}

}  // namespace

OsError::Kind kindOfWin32Error(DWORD code) {
    for (const auto& known : kErrorKinds) {
        if (known.code == code) return known.kind;
    }
    return Kind::Other;
}

std::string messageOf(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length > 0 && buffer ? std::wstring(buffer, length) : std::wstring();
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' ||
                             text.back() == L'.'))
        text.pop_back();
    if (text.empty()) return "Windows error " + std::to_string(code);
    return utf8Of(text);
}

OsError errorOf(DWORD code, OsError::Operation operation, std::string call, std::string path) {
    return OsError{operation, kindOfWin32Error(code), std::move(path), messageOf(code),
                   std::move(call)};
}

OsError lastError(OsError::Operation operation, std::string call, std::string path) {
    return errorOf(GetLastError(), operation, std::move(call), std::move(path));
}

}  // namespace platform::win32

namespace platform {

std::string systemTextOf(OsError::Kind kind) { return win32::messageOf(win32::codeOfKind(kind)); }

}  // namespace platform
