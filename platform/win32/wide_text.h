#pragma once

#include <windows.h>

#include <string>

namespace platform::win32 {

// UTF-8 (the program's text), or text in another code page, as UTF-16 (the system's); invalid
// sequences become U+FFFD.
std::wstring wideOf(const std::string& text, UINT codePage = CP_UTF8);

// UTF-16 as UTF-8; a lone surrogate becomes U+FFFD.
std::string utf8Of(const wchar_t* text, std::size_t length);
std::string utf8Of(const std::wstring& text);

// The full path of a path text, as the system resolves it (GetFullPathNameW: drive letters, UNC
// paths, relative paths, '/' and '\' alike), in the "\\?\" form that takes paths past MAX_PATH.
// A device name (NUL, CON, COM1 ...) stays in the "\\.\" form the system gives it.
std::wstring systemPath(const std::string& path);

// The full path of a path text, as UTF-8 and without the "\\?\" form; the text itself when the
// system cannot resolve it.
std::string fullPathText(const std::string& path);

// True when a full path from systemPath names a device or a volume rather than a file
// ("\\.\NUL", "\\?\C:", "\\?\GLOBALROOT\Device\Harddisk0\Partition1").
bool isDevicePath(const std::wstring& fullPath);

}  // namespace platform::win32
