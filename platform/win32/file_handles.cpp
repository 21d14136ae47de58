/*
 * Answers questions the Windows file layer asks about handles and paths: whether a handle is a
 * folder, what kind of entry a full path names without following a link there, and whether this
 * process may add a file to a folder. entryKindAt reads the path's attributes alone. mayAddFileIn
 * combines the volume's read-only flag with an access check of the folder's security against an
 * impersonation copy of the process token.
 */
#include "platform/win32/file_handles.h"

#include <aclapi.h>

#include <vector>

#include "platform/win32/wide_text.h"

namespace platform::win32 {

bool isFolderHandle(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info{};
    return GetFileInformationByHandle(handle, &info) &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

EntryKind entryKindAt(const std::wstring& fullPath, DWORD& code) {
    code = ERROR_SUCCESS;
    // A device or volume path is answered before any attributes are read, so such a name never
    // counts as a file or as missing.
    if (isDevicePath(fullPath)) return EntryKind::CharacterDevice;
    const DWORD attributes = GetFileAttributesW(fullPath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        code = GetLastError();
        // These errors mean nothing is at the path (ERROR_DIRECTORY: a file stands where a folder
        // is needed), so Missing is the answer and code is cleared; any other error also gives
        // Missing but leaves its code for the caller.
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ||
            code == ERROR_INVALID_NAME || code == ERROR_DIRECTORY) {
            code = ERROR_SUCCESS;
            return EntryKind::Missing;
        }
        return EntryKind::Missing;
    }
    if (attributes & FILE_ATTRIBUTE_DEVICE) return EntryKind::CharacterDevice;
    // A folder link (a junction) is a folder to a creation: it is refused, never replaced.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EntryKind::Directory;
    // Only a reparse point that is not a folder gets here, so a file link is told apart from a
    // plain file.
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return EntryKind::SymbolicLink;
    return EntryKind::RegularFile;
}

bool mayAddFileIn(const std::wstring& fullPath) {
    const DWORD attributes = GetFileAttributesW(fullPath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    // A read-only volume (a locked card, a CD) takes no new file whatever its folders say.
    std::vector<wchar_t> volume(fullPath.size() + 2);
    DWORD flags = 0;
    // The buffer holds the path's length plus a trailing backslash and the terminator; when either
    // volume call fails, the check goes on to the folder's security.
    if (GetVolumePathNameW(fullPath.c_str(), volume.data(), static_cast<DWORD>(volume.size())) &&
        GetVolumeInformationW(volume.data(), nullptr, 0, nullptr, nullptr, &flags, nullptr, 0) &&
        (flags & FILE_READ_ONLY_VOLUME))
        return false;
    // The folder's security, checked against this process's token.
    DWORD needed = 0;
    const SECURITY_INFORMATION what =
        OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    // Called with no buffer, this only learns the descriptor's size in needed.
    GetFileSecurityW(fullPath.c_str(), what, nullptr, 0, &needed);
    if (needed == 0) return true;  // no security to check (FAT)
    std::vector<char> descriptor(needed);
    // When the descriptor or the process token cannot be had, the folder counts as writable.
    if (!GetFileSecurityW(fullPath.c_str(), what, descriptor.data(), needed, &needed)) return true;
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY | TOKEN_DUPLICATE | TOKEN_IMPERSONATE,
                          &token))
        return true;
    HANDLE impersonation = nullptr;
    bool allowed = true;
    // AccessCheck needs an impersonation token, so the primary token is duplicated; when that
    // fails, allowed stays true.
    if (DuplicateToken(token, SecurityImpersonation, &impersonation)) {
        GENERIC_MAPPING mapping{FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE,
                                FILE_ALL_ACCESS};
        DWORD access = FILE_ADD_FILE;
        MapGenericMask(&access, &mapping);
        PRIVILEGE_SET privileges{};
        DWORD privilegesSize = sizeof privileges;
        DWORD granted = 0;
        BOOL status = FALSE;
        if (AccessCheck(descriptor.data(), impersonation, access, &mapping, &privileges,
                        &privilegesSize, &granted, &status))
            allowed = status != 0;
        CloseHandle(impersonation);
    }
    CloseHandle(token);
    return allowed;
}

}  // namespace platform::win32
