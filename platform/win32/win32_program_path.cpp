/*
 * Finds the running program's own file path in UTF-8, retrying with a doubling buffer because the
 * system call cuts a path that does not fit.
 */
#include <windows.h>

#include <vector>

#include "platform/program_path.h"
#include "platform/win32/error_kinds.h"
#include "platform/win32/wide_text.h"

namespace platform {

Result<std::string> runningProgramPath() {
    // The buffer grows until the whole path fits: GetModuleFileNameW cuts it to the buffer.
    for (DWORD size = MAX_PATH; size <= 32768 * 2; size *= 2) {
        std::vector<wchar_t> path(size);
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), size);
        if (length == 0)
            return win32::lastError(OsError::Operation::Open, "GetModuleFileNameW",
                                    "the program file");
        // A length equal to the size means the path was cut, so the loop doubles: 260, 520 and on
        // to 33280, the last size tried before the range error.
        if (length < size) return win32::utf8Of(path.data(), length);
    }
    return win32::errorOf(ERROR_FILENAME_EXCED_RANGE, OsError::Operation::Open,
                          "GetModuleFileNameW", "the program file");
}

}  // namespace platform
