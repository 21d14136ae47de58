/*
 * Reads an environment variable through the wide Windows call and gives it as UTF-8; an unset
 * variable, or one whose value grew between the two calls, gives empty text.
 */
#include <windows.h>

#include <vector>

#include "platform/environment.h"
#include "platform/win32/wide_text.h"

namespace platform {

std::string environmentValue(const char* name) {
    const std::wstring wideName = win32::wideOf(name);
    const DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (size == 0) return {};
    std::vector<wchar_t> value(size);
    const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
    return length > 0 && length < size ? win32::utf8Of(value.data(), length) : std::string();
}

}  // namespace platform
