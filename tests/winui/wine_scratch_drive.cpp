#include "tests/winui/wine_scratch_drive.h"

#include <windows.h>

#include <fstream>
#include <sstream>

namespace winui_test {
namespace {

// Runs a Linux shell command line from this Wine process and waits (at most some seconds) for
// the answer it writes into a file of /tmp; empty when none came. The command runs in a subshell,
// so that an exit in it still leaves the answer in place, and no part file behind.
std::string linuxShell(const std::string& command) {
    const std::string answer = "/tmp/winui-tests-answer-" + std::to_string(GetCurrentProcessId()) +
                               "-" + std::to_string(GetTickCount());
    std::string windowsAnswer = "Z:" + answer;
    for (char& c : windowsAnswer)
        if (c == '/') c = '\\';
    std::wstring line = L"/bin/sh -c \"";
    for (const char c :
         "( " + command + " ) > " + answer + ".part 2>&1; mv " + answer + ".part " + answer)
        line += c == '"' ? std::wstring(L"\\\"") : std::wstring(1, static_cast<wchar_t>(c));
    line += L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return {};
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    for (int tries = 0; tries < 200; ++tries) {
        std::ifstream file(windowsAnswer);
        if (file) {
            std::stringstream text;
            text << file.rdbuf();
            file.close();
            DeleteFileA(windowsAnswer.c_str());
            return text.str();
        }
        Sleep(50);
    }
    return {};
}

}  // namespace

std::string givenScratchDrive() {
    char name[8] = {};
    const DWORD length =
        GetEnvironmentVariableA("FILLFORGE_WINE_SCRATCH_DRIVE", name, sizeof(name));
    const char letter = static_cast<char>(name[0] & ~0x20);  // upper case for an ASCII letter
    if (length != 2 || name[1] != ':' || letter < 'A' || letter > 'Z') return {};
    return std::string(1, letter) + ":\\";
}

const char* givenScratchDriveMissing() {
    return "FILLFORGE_WINE_SCRATCH_DRIVE names no drive letter: scripts/test_windows.sh maps one "
           "to a size-limited tmpfs where it runs as root";
}

WineScratchDrive::WineScratchDrive(unsigned sizeKiB) {
    // The first free letter from S on, a tmpfs on a fresh folder, and the letter's link to it.
    const std::string answer = linuxShell(
        "if [ \"$(id -u)\" != 0 ]; then echo notroot; exit; fi; "
        "[ -d \"$WINEPREFIX/dosdevices\" ] || { echo noprefix; exit; }; "
        "for l in s t u v w x y; do [ -e \"$WINEPREFIX/dosdevices/$l:\" ] || break; done; "
        "d=$(mktemp -d /tmp/winui-scratch.XXXXXX) && "
        "mount -t tmpfs -o size=" +
        std::to_string(sizeKiB) +
        "k,mode=0755 winui-scratch \"$d\" && "
        "ln -s \"$d\" \"$WINEPREFIX/dosdevices/$l:\" && echo \"ok $l $d "
        "$WINEPREFIX/dosdevices/$l:\"");
    std::istringstream words(answer);
    std::string status, letter;
    words >> status >> letter >> m_mountPoint >> m_link;
    if (answer.empty()) {
        m_skipReason = "no Linux shell answered: a scratch drive needs Wine";
    } else if (status == "notroot") {
        m_skipReason = "mounting a scratch tmpfs needs root";
    } else if (status != "ok" || letter.size() != 1 || m_link.empty()) {
        m_skipReason = "the scratch drive could not be made: " + answer;
        m_mountPoint.clear();
        m_link.clear();
    } else {
        m_root = static_cast<char>(letter[0] - 'a' + 'A') + std::string(":\\");
    }
}

WineScratchDrive::~WineScratchDrive() {
    if (m_link.empty() || m_mountPoint.empty()) return;
    linuxShell("rm -f '" + m_link + "'; umount '" + m_mountPoint + "' && rmdir '" + m_mountPoint +
               "'; echo done");
}

}  // namespace winui_test
