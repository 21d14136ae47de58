#include "platform/win32/wide_text.h"

#include <cwchar>
#include <vector>

namespace platform::win32 {
namespace {

constexpr wchar_t kLongPrefix[] = L"\\\\?\\";
constexpr wchar_t kLongUncPrefix[] = L"\\\\?\\UNC\\";
constexpr wchar_t kDevicePrefix[] = L"\\\\.\\";

// rfind from position 0 can match only at the start, so this is a prefix test.
bool startsWith(const std::wstring& text, const wchar_t* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

std::wstring wideOf(const std::string& text, UINT codePage) {
    if (text.empty()) return {};
    // The first call, with no buffer, measures the UTF-16 length; the second fills a string of
    // exactly that length.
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
    // The first call counted the terminator and the second does not, so a result as long as the
    // buffer means the full path grew in between; the text is then kept unresolved.
    if (size == 0 || size >= full.size()) return wide;
    std::wstring resolved(full.data(), size);
    if (startsWith(resolved, kDevicePrefix) || startsWith(resolved, kLongPrefix)) return resolved;
    // For example \\server\share\a becomes \\?\UNC\server\share\a, and C:\a becomes \\?\C:\a.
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
    // For example \\?\Volume{x}\dir names a file while \\?\Volume{x} alone does not.
    const bool inVolume = startsWith(rest, L"Volume{") && rest.find(L"}\\") != std::wstring::npos;
    return !drivePath && !sharePath && !inVolume;
}

}  // namespace platform::win32
