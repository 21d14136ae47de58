#include <windows.h>

#include "platform/readable_file.h"
#include "platform/win32/wide_text.h"

namespace platform {

bool isReadableFile(const std::string& path) {
    // Opening for reading is the one check that tells: a folder does not open without backup
    // semantics, and a device or pipe is no disk file.
    const HANDLE file = CreateFileW(win32::systemPath(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool regular = GetFileType(file) == FILE_TYPE_DISK;
    CloseHandle(file);
    return regular;
}

}  // namespace platform
