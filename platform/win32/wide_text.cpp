#include "platform/win32/wide_text.h"

#include <cerrno>
#include <cwchar>
#include <vector>

namespace platform::win32 {
namespace {

constexpr wchar_t kLongPrefix[] = L"\\\\?\\";
constexpr wchar_t kLongUncPrefix[] = L"\\\\?\\UNC\\";
constexpr wchar_t kDevicePrefix[] = L"\\\\.\\";

bool startsWith(const std::wstring& text, const wchar_t* prefix) {
    return text.rfind(prefix, 0) == 0;
}

int errnoOf(DWORD code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
            return ENOENT;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
            return EACCES;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
        case kDiskQuotaExceeded:
            return ENOSPC;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_INVALID_PARAMETER:
            return EINVAL;
        case ERROR_NOT_SUPPORTED:
        case ERROR_INVALID_FUNCTION:
            return ENOTSUP;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA:
            return EPIPE;
        default:
            return EIO;
    }
}

// The system's text for code, without the line break it ends with.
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

}  // namespace

std::wstring wideOf(const std::string& text, UINT codePage) {
    if (text.empty()) return {};
    const int length =
        MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
    return wide;
}

std::string utf8Of(const wchar_t* text, std::size_t length) {
    if (length == 0) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0,
                                         nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), narrow.data(), size, nullptr,
                        nullptr);
    return narrow;
}

std::string utf8Of(const std::wstring& text) { return utf8Of(text.data(), text.size()); }

std::wstring systemPath(const std::string& path) {
    const std::wstring wide = wideOf(path);
    if (wide.empty() || startsWith(wide, kLongPrefix)) return wide;
    DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0) return wide;
    std::vector<wchar_t> full(size);
    size = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    if (size == 0 || size >= full.size()) return wide;
    std::wstring resolved(full.data(), size);
    if (startsWith(resolved, kDevicePrefix) || startsWith(resolved, kLongPrefix)) return resolved;
    if (startsWith(resolved, L"\\\\")) return kLongUncPrefix + resolved.substr(2);
    return kLongPrefix + resolved;
}

std::string fullPathText(const std::string& path) {
    std::wstring full = systemPath(path);
    if (startsWith(full, kLongUncPrefix))
        full = L"\\\\" + full.substr(8);
    else if (startsWith(full, kLongPrefix) && !startsWith(wideOf(path), kLongPrefix))
        full = full.substr(4);
    return full.empty() ? path : utf8Of(full);
}

bool isDevicePath(const std::wstring& fullPath) {
    if (startsWith(fullPath, kDevicePrefix)) return true;
    if (!startsWith(fullPath, kLongPrefix)) return false;
    // Under \\?\ only a drive's path ("C:\..."), a share's ("UNC\server\share\...") and a
    // path inside a volume ("Volume{...}\...") name files; the rest ("C:" alone, "Volume{...}"
    // alone, "GLOBALROOT\Device\...") open a volume or a device, whatever the name looks like.
    const std::wstring rest = fullPath.substr(wcslen(kLongPrefix));
    const bool drivePath =
        rest.size() >= 3 &&
        ((rest[0] >= L'A' && rest[0] <= L'Z') || (rest[0] >= L'a' && rest[0] <= L'z')) &&
        rest[1] == L':' && rest[2] == L'\\';
    const bool sharePath =
        startsWith(fullPath, kLongUncPrefix) && fullPath.size() > wcslen(kLongUncPrefix);
    const bool inVolume = startsWith(rest, L"Volume{") && rest.find(L"}\\") != std::wstring::npos;
    return !drivePath && !sharePath && !inVolume;
}

OsError errorOf(DWORD code, std::string call, std::string path) {
    return OsError{errnoOf(code), std::move(call), std::move(path), messageOf(code)};
}

OsError lastError(std::string call, std::string path) {
    return errorOf(GetLastError(), std::move(call), std::move(path));
}

}  // namespace platform::win32
