#include <windows.h>

#include "platform/path_parts.h"
#include "platform/win32/wide_text.h"

namespace platform {

std::size_t fileNameStart(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/:");
    return separator == std::string::npos ? 0 : separator + 1;
}

bool isOtherSystemPath(const std::string& path) {
    // A POSIX absolute path: one leading slash ("//server/share" is a UNC path here).
    return path.size() >= 1 && path[0] == '/' && (path.size() == 1 || path[1] != '/');
}

std::string unusableFileNameReason(const std::string& path) {
    const bool longForm = path.rfind("\\\\?\\", 0) == 0;
    std::size_t start = longForm ? 4 : 0;
    // Under \\?\ the system takes the rest as it stands, so a '/' there is part of a name, and
    // no file may have one (it would be called a device, or an invalid name, after the open).
    if (longForm && path.find('/', start) != std::string::npos)
        return "a path that begins \\\\?\\ takes only backslashes between its folders: / is no "
               "separator there";
    if (const std::size_t bad = path.find_first_of("\"<>|?*", start); bad != std::string::npos)
        return std::string("Windows file names cannot hold the character ") + path[bad] +
               " (nor any of \" < > | ? *)";
    for (const char c : path)
        if (static_cast<unsigned char>(c) < 0x20)
            return "Windows file names cannot hold control characters";
    if (const std::size_t separator = path.find_last_of("\\/");
        separator != std::string::npos && separator >= start)
        start = separator + 1;
    else if (path.size() >= start + 2 && path[start + 1] == ':')
        start += 2;  // a drive's own folder: "T:name"
    const std::string name = path.substr(start);
    if (name.find(':') != std::string::npos)
        return "a colon in a file name names an alternate data stream of a file, and this "
               "program makes files only";
    if (!name.empty() && name.find_first_not_of(" .") == std::string::npos)
        return "the name holds only blanks and dots, which Windows drops, so it names no file";
    return {};
}

bool samePath(const std::string& first, const std::string& second) {
    const std::wstring a = win32::wideOf(first);
    const std::wstring b = win32::wideOf(second);
    const auto sameSeparators = [](std::wstring text) {
        for (wchar_t& c : text)
            if (c == L'/') c = L'\\';
        return text;
    };
    const std::wstring left = sameSeparators(a);
    const std::wstring right = sameSeparators(b);
    return CompareStringOrdinal(left.data(), static_cast<int>(left.size()), right.data(),
                                static_cast<int>(right.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace platform
