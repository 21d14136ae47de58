/*
 * Answers questions about standard output and error through their console handles, where a stream
 * with no console mode counts as redirected. Text for a console goes as UTF-16 through
 * WriteConsoleW, after the stdio buffer is flushed so that earlier output stays first; redirected
 * text goes as UTF-8 bytes through stdio.
 */
#include <windows.h>

#include <cstdio>

#include "platform/terminal.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

HANDLE handleOf(StandardStream stream) {
    return GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

// Wine's console takes the virtual-terminal mode but shows the sequences as text.
bool underWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace

bool isTerminal(StandardStream stream) {
    DWORD mode = 0;
    return GetConsoleMode(handleOf(stream), &mode) != 0;
}

std::optional<std::size_t> terminalColumns(StandardStream stream) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(handleOf(stream), &info)) return std::nullopt;
    // The width is the visible window, not the buffer: Left 0 and Right 79 give 80 columns.
    const int columns = info.srWindow.Right - info.srWindow.Left + 1;
    if (columns <= 0) return std::nullopt;
    return static_cast<std::size_t>(columns);
}

bool takesControlSequences(StandardStream stream) {
    const HANDLE handle = handleOf(stream);
    DWORD mode = 0;
    if (!GetConsoleMode(handle, &mode) || underWine()) return false;
    if (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) return true;
    // The mode is switched on when it is missing; a console that refuses it gets no sequences.
    return SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

bool writeText(StandardStream stream, const std::string& text) {
    std::FILE* file = stream == StandardStream::Output ? stdout : stderr;
    DWORD mode = 0;
    const HANDLE handle = handleOf(stream);
    if (!GetConsoleMode(handle, &mode))
        return std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // What the stdio stream holds goes first, so that the order stays.
    std::fflush(file);
    const std::wstring wide = win32::wideOf(text);
    DWORD written = 0;
    // Empty text writes nothing and counts as success; otherwise every UTF-16 unit must be
    // written.
    return wide.empty() || (WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()),
                                          &written, nullptr) &&
                            written == wide.size());
}

void useUtf8Console() {
    SetConsoleOutputCP(CP_UTF8);
    SetConsoleCP(CP_UTF8);
}

}  // namespace platform
