// Whole files on Windows: reading a list, saving it at once (a temporary file beside it, flushed,
// then put in its place with ReplaceFileW or MoveFileExW, write-through), folders.
#include <windows.h>

#include <vector>

#include "platform/path_parts.h"
#include "platform/whole_file.h"
#include "platform/win32/error_kinds.h"
#include "platform/win32/file_handles.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

// Joined to the target's full name and a mark of kSavingMarkLength letters, so list.ini saves
// through list.ini.saving-xxxxxx; removeLeftoverSaves relies on that exact length to tell such
// files apart.
constexpr const char* kSavingSuffix = ".saving-";
constexpr std::size_t kSavingMarkLength = 6;

// Reports a path that cannot be read or saved as a whole file; folder picks the "Is a directory"
// text, and any other refusal (a device, pipe or other non-disk file) gets "Not a regular file".
OsError notARegularFile(const std::string& path, bool folder) {
    return OsError{OsError::Operation::Open, OsError::Kind::Other, path,
                   folder ? "Is a directory" : "Not a regular file"};
}

// The folder part of path with its separator; ".\" when it has none.
std::string folderOf(const std::string& path) {
    const std::size_t nameStart = fileNameStart(path);
    // Keeps everything before the name, so a path with no folder part gives 0 and the current
    // folder is searched.
    return nameStart == 0 ? ".\\" : path.substr(0, nameStart);
}

// A random mark for a temporary file's name, from the system's random source.
std::string randomMark() {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    // Seeds from the performance counter with the process id in the high half, so two processes
    // starting together rarely draw the same mark; CREATE_NEW in replaceFileAtomically still
    // refuses a clash.
    std::uint64_t seed = static_cast<std::uint64_t>(counter.QuadPart) ^
                         (static_cast<std::uint64_t>(GetCurrentProcessId()) << 32);
    std::string mark;
    for (std::size_t n = 0; n < kSavingMarkLength; ++n) {
        // Each step advances a 64-bit linear congruential sequence and takes bits from its upper
        // half; sizeof kLetters - 1 is 36, leaving out the closing NUL, so each letter is one of
        // 26 letters or 10 digits.
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        mark += kLetters[(seed >> 33) % (sizeof kLetters - 1)];
    }
    return mark;
}

// Removes what saves that were killed half-way left beside path, when older than a minute (so
// that another instance saving at this moment keeps its file).
void removeLeftoverSaves(const std::string& path) {
    const std::string folder = folderOf(path);
    // For target C:\data\list.ini the prefix is list.ini.saving- and the pattern
    // C:\data\list.ini.saving-*; the wildcard only narrows the search, and the length test below
    // decides.
    const std::string prefix = path.substr(fileNameStart(path)) + kSavingSuffix;
    const std::wstring pattern = win32::systemPath(folder + prefix + "*");
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, 0);
    // No match, or a folder that cannot be listed, means nothing to remove; cleanup never stops
    // the save.
    if (search == INVALID_HANDLE_VALUE) return;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& time) {
        return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    // FILETIME counts 100-nanosecond ticks, so a minute is 600,000,000 of them.
    constexpr std::uint64_t kMinute = 60ULL * 10000000ULL;
    do {
        const std::string name = win32::utf8Of(found.cFileName);
        // Only names of exactly prefix plus six mark letters qualify (22 characters for list.ini);
        // folders and links are never deleted. The continue jumps to the FindNextFileW test, so
        // skipping still advances.
        if (name.size() != prefix.size() + kSavingMarkLength ||
            (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
            continue;
        if (ticks(now) - ticks(found.ftLastWriteTime) > kMinute)
            DeleteFileW(win32::systemPath(folder + name).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// The file a save of path must replace: path itself, or where the links that start there lead
// (the system resolves them); anything but a regular file there is refused.
Result<std::string> saveDestination(const std::string& path) {
    const std::wstring full = win32::systemPath(path);
    // Device names are refused before any attribute query, so a save never opens one.
    if (win32::isDevicePath(full)) return notARegularFile(path, false);
    const DWORD attributes = GetFileAttributesW(full.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = GetLastError();
        // A missing file is no error: the save creates it at path.
        if (code == ERROR_FILE_NOT_FOUND) return path;
        return win32::errorOf(code, OsError::Operation::Open, "GetFileAttributesW", path);
    }
    // A plain file or folder needs no resolving; only reparse points are opened to find where they
    // lead.
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return notARegularFile(path, true);
        return path;
    }
    // Opened with no access rights, only to ask for its final name; FILE_FLAG_BACKUP_SEMANTICS
    // lets the handle open when the link leads to a folder, which is then refused below.
    const HANDLE target = CreateFileW(full.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (target == INVALID_HANDLE_VALUE)
        return win32::lastError(OsError::Operation::Open, "CreateFileW", path);
    std::vector<wchar_t> final(32768);
    const DWORD length =
        GetFinalPathNameByHandleW(target, final.data(), static_cast<DWORD>(final.size()), 0);
    const bool folder = win32::isFolderHandle(target);
    CloseHandle(target);
    // A return of at least the buffer size means the name did not fit and is treated as a failure,
    // like a return of 0.
    if (length == 0 || length >= final.size())
        return win32::lastError(OsError::Operation::Open, "GetFinalPathNameByHandleW", path);
    if (folder) return notARegularFile(path, true);
    return win32::utf8Of(final.data(), length);
}

// Writes in chunks of at most 1 GiB because WriteFile takes a DWORD count: 3 GiB of content goes
// out as three calls, and a short write continues from where done left off.
MaybeError writeWhole(HANDLE file, const std::string& content, const std::string& path) {
    std::size_t done = 0;
    while (done < content.size()) {
        const DWORD chunk =
            static_cast<DWORD>(std::min<std::size_t>(content.size() - done, 1 << 30));
        DWORD written = 0;
        if (!WriteFile(file, content.data() + done, chunk, &written, nullptr))
            return win32::lastError(OsError::Operation::Write, "WriteFile", path);
        done += written;
    }
    return std::nullopt;
}

}  // namespace

Result<std::string> readWholeFile(const std::string& path) {
    const std::wstring full = win32::systemPath(path);
    if (win32::isDevicePath(full)) return notARegularFile(path, false);
    // FILE_FLAG_BACKUP_SEMANTICS lets a folder open so it can be reported as a folder; the wide
    // sharing lets other programs keep writing, renaming or deleting the file while it is read.
    const HANDLE file = CreateFileW(full.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return win32::lastError(OsError::Operation::Open, "CreateFileW", path);
    // Pipes, consoles and other non-disk handles are refused as well as folders, so only disk
    // files are read.
    if (GetFileType(file) != FILE_TYPE_DISK || win32::isFolderHandle(file)) {
        const bool folder = win32::isFolderHandle(file);
        CloseHandle(file);
        return notARegularFile(path, folder);
    }
    std::string content;
    std::vector<char> buffer(65536);
    // Reads 64 KiB at a time and stops when ReadFile reports zero bytes, the end of the file; the
    // handle is closed on every return.
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
            OsError error = win32::lastError(OsError::Operation::Read, "ReadFile", path);
            CloseHandle(file);
            return error;
        }
        if (got == 0) break;
        content.append(buffer.data(), got);
    }
    CloseHandle(file);
    return content;
}

MaybeError replaceFileAtomically(const std::string& path, const std::string& content) {
    // Resolving links first puts the temporary file in the real target's folder, so the final
    // rename stays within one volume.
    const Result<std::string> destination = saveDestination(path);
    if (!destination.ok()) return destination.error();
    const std::string& target = destination.value();

    // Old leftovers are swept before a new temporary name is made, so killed saves do not pile up
    // beside the target.
    removeLeftoverSaves(target);
    const std::string temporary = target + kSavingSuffix + randomMark();
    const std::wstring wideTemporary = win32::systemPath(temporary);
    // CREATE_NEW fails instead of overwriting when the random name is taken, and no sharing keeps
    // others out while it is written.
    const HANDLE file = CreateFileW(wideTemporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return win32::lastError(OsError::Operation::Create, "CreateFileW", target);
    // Every failure after the temporary file exists deletes it before returning the error.
    const auto fail = [&](OsError error) {
        DeleteFileW(wideTemporary.c_str());
        return error;
    };
    if (MaybeError error = writeWhole(file, content, target)) {
        CloseHandle(file);
        return fail(*error);
    }
    // The content reaches the disk before the rename, so the name never points at a file whose
    // data is still only cached.
    if (!FlushFileBuffers(file)) {
        OsError error = win32::lastError(OsError::Operation::Write, "FlushFileBuffers", target);
        CloseHandle(file);
        return fail(error);
    }
    if (!CloseHandle(file))
        return fail(win32::lastError(OsError::Operation::Close, "CloseHandle", target));
    // ReplaceFileW keeps the old file's attributes and permissions; a new list is moved in.
    const std::wstring wideTarget = win32::systemPath(target);
    // ReplaceFileW is tried only when the target exists; if it fails, MoveFileExW with
    // MOVEFILE_REPLACE_EXISTING is the fallback, and its failure is the one reported.
    if (GetFileAttributesW(wideTarget.c_str()) != INVALID_FILE_ATTRIBUTES) {
        if (ReplaceFileW(wideTarget.c_str(), wideTemporary.c_str(), nullptr,
                         REPLACEFILE_WRITE_THROUGH, nullptr, nullptr))
            return std::nullopt;
    }
    if (!MoveFileExW(wideTemporary.c_str(), wideTarget.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return fail(win32::lastError(OsError::Operation::Replace, "MoveFileExW", target));
    return std::nullopt;
}

Result<std::int64_t> fileSizeAt(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(win32::systemPath(path).c_str(), GetFileExInfoStandard, &data))
        return win32::lastError(OsError::Operation::Look, "GetFileAttributesExW", path);
    // Joins the two 32-bit halves: high 1 and low 16 give 4294967312 bytes.
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) |
                                     data.nFileSizeLow);
}

MaybeError makeFolders(const std::string& folder) {
    // Each level in turn from the top, past the root ("\\?\C:\" or "\\?\UNC\server\share\").
    const std::wstring full = win32::systemPath(folder);
    // For \\?\C:\a\b the search from index 4 finds the backslash after C:, so \\?\C:\a and then
    // the whole path are created; for a UNC path start skips the server and share parts the same
    // way.
    std::size_t start = full.find(L'\\', 4);
    if (full.rfind(L"\\\\?\\UNC\\", 0) == 0) {
        start = full.find(L'\\', 8);
        if (start != std::wstring::npos) start = full.find(L'\\', start + 1);
    }
    // end is npos for the last level, which substr takes as the whole path; with no separator past
    // the root the whole path is the only level.
    for (std::size_t end = start == std::wstring::npos ? start : full.find(L'\\', start + 1);;
         end = full.find(L'\\', end + 1)) {
        const std::wstring level = full.substr(0, end);
        if (!CreateDirectoryW(level.c_str(), nullptr)) {
            const DWORD code = GetLastError();
            // ERROR_ACCESS_DENIED is let through to the check below, since an existing root can be
            // refused that way.
            if (code != ERROR_ALREADY_EXISTS && code != ERROR_ACCESS_DENIED)
                return win32::errorOf(code, OsError::Operation::MakeFolder, "CreateDirectoryW",
                                      win32::utf8Of(level));
            // A level that is there but cannot be made again (a drive's root) is no error.
            const DWORD attributes = GetFileAttributesW(level.c_str());
            // A level that exists as a file is reported as ERROR_DIRECTORY, which says more than
            // ERROR_ALREADY_EXISTS.
            if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
                return win32::errorOf(code == ERROR_ALREADY_EXISTS ? ERROR_DIRECTORY : code,
                                      OsError::Operation::MakeFolder, "CreateDirectoryW",
                                      win32::utf8Of(level));
        }
        if (end == std::wstring::npos) return std::nullopt;
    }
}

bool folderIsWritable(const std::string& folder) {
    // An empty folder means the current one.
    return win32::mayAddFileIn(win32::systemPath(folder.empty() ? "." : folder));
}

}  // namespace platform
