// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <aclapi.h>
// clang-format on

#include "platform/file_owner.h"
#include "platform/win32/wide_text.h"

namespace platform {

bool ownedByThisUser(const std::string& path) {
    // The owner of what path names is this user, or a group this user is an enabled member of
    // (a folder an administrator made is owned by the Administrators group).
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const std::wstring full = win32::systemPath(path);
    if (GetNamedSecurityInfoW(full.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner,
                              nullptr, nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    bool owned = false;
    HANDLE token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        char buffer[256];
        DWORD size = 0;
        if (GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size))
            owned = EqualSid(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, owner) != 0;
        CloseHandle(token);
    }
    BOOL member = FALSE;
    if (!owned && CheckTokenMembership(nullptr, owner, &member)) owned = member != 0;
    LocalFree(descriptor);
    return owned;
}

// Windows has no sticky folders, and its folders' access lists are not looked at here.
bool othersMayWriteFolder(const std::string& /*path*/) { return false; }

bool entryOfAnotherUser(const std::string& /*path*/) { return false; }

// An elevated administrator is not told apart here: the Windows build has no helper to start.
bool runsAsSuperuser() { return false; }

}  // namespace platform
