// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include "platform/program_arguments.h"
#include "platform/win32/wide_text.h"

namespace platform {

std::vector<std::string> programArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(win32::utf8Of(wide[i]));
    LocalFree(wide);
    return arguments;
}

bool isSystemHelpSwitch(const std::string& argument) { return argument == "/?"; }

}  // namespace platform
