#pragma once

#include <windows.h>

#include <string>

#include "platform/file_system.h"

namespace platform::win32 {

// True when an open handle is a folder.
bool isFolderHandle(HANDLE handle);

// What is at a full path (from systemPath), a link there not followed; ERROR_* in code when the
// system could not say.
EntryKind entryKindAt(const std::wstring& fullPath, DWORD& code);

// True when this process may make files in the folder at a full path: it is a folder on a
// volume that is not read-only, and its security lets this user add a file.
bool mayAddFileIn(const std::wstring& fullPath);

}  // namespace platform::win32
