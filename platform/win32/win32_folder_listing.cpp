/*
 * Lists the regular files directly in one folder, each with its UTF-8 name and last write time in
 * nanoseconds since 1970; folders, reparse points and devices are skipped. A folder with no match
 * gives an empty list, and any other failure gives an OS error naming the folder.
 */
#include <windows.h>

#include "platform/folder_listing.h"
#include "platform/win32/error_kinds.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

// 100-nanosecond ticks from 1601 to 1970.
constexpr std::int64_t kEpochTicks = 116444736000000000;

}  // namespace

Result<std::vector<FolderFile>> regularFilesIn(const std::string& folder) {
    std::wstring pattern = win32::systemPath(folder.empty() ? "." : folder);
    if (!pattern.empty() && pattern.back() != L'\\') pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_FILE_NOT_FOUND) return std::vector<FolderFile>{};
        return win32::lastError(OsError::Operation::List, "FindFirstFileExW", folder);
    }
    std::vector<FolderFile> files;
    do {
        if (found.dwFileAttributes &
            (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))
            continue;
        // FILETIME counts 100 ns ticks from 1601; less the offset they count from 1970, so a write
        // at the start of 1970 gives 0, and the push below scales by 100 to nanoseconds.
        const std::int64_t ticks =
            static_cast<std::int64_t>(
                (static_cast<std::uint64_t>(found.ftLastWriteTime.dwHighDateTime) << 32) |
                found.ftLastWriteTime.dwLowDateTime) -
            kEpochTicks;
        files.push_back({win32::utf8Of(found.cFileName), ticks * 100});
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return files;
}

}  // namespace platform
