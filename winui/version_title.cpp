/*
 * Reads a program file's version resource as text for a window title. fileVersionOf loads the
 * whole version block once and asks fileVersionText for the FileVersion string of the first
 * translation. When that string is empty, it asks fixedFileVersion for the four numbers of
 * VS_FIXEDFILEINFO instead. runningProgramPath gives the path of the program itself, and
 * titleWithVersion joins a caption and a version.
 */
#include "winui/version_title.h"

#include <windows.h>

#include <cwchar>
#include <vector>

namespace winui {
namespace {

// The first entry of a version resource's translation list.
struct Translation {
    WORD language;
    WORD codePage;
};

std::wstring fixedFileVersion(const void* block) {
    void* found = nullptr;
    UINT size = 0;
    // The root value must hold a whole VS_FIXEDFILEINFO bearing its signature; otherwise there is
    // no version.
    if (!VerQueryValueW(block, L"\\", &found, &size) || size < sizeof(VS_FIXEDFILEINFO)) return {};
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(found);
    if (fixed->dwSignature != VS_FFI_SIGNATURE) return {};
    wchar_t text[64];
    std::swprintf(text, 64, L"%u.%u.%u.%u", HIWORD(fixed->dwFileVersionMS),
                  LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
                  LOWORD(fixed->dwFileVersionLS));
    return text;
}

std::wstring fileVersionText(const void* block) {
    void* found = nullptr;
    UINT size = 0;
    if (!VerQueryValueW(block, L"\\VarFileInfo\\Translation", &found, &size) ||
        size < sizeof(Translation))
        return {};
    const auto* first = static_cast<const Translation*>(found);
    wchar_t key[64];
    // The string table is named by language and code page as eight hex digits: language 0x0409
    // with code page 0x04B0 gives "040904b0".
    std::swprintf(key, 64, L"\\StringFileInfo\\%04x%04x\\FileVersion", first->language,
                  first->codePage);
    if (!VerQueryValueW(block, key, &found, &size) || size == 0) return {};
    // size counts the characters with the closing zero where there is one.
    std::wstring text(static_cast<const wchar_t*>(found), size);
    // The text stops at its first zero, so a counted terminator never ends up in the version.
    if (const std::size_t end = text.find(L'\0'); end != std::wstring::npos) text.resize(end);
    return text;
}

}  // namespace

std::wstring fileVersionOf(const std::wstring& programPath) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(programPath.c_str(), &ignored);
    if (size == 0) return {};
    std::vector<unsigned char> block(size);
    if (!GetFileVersionInfoW(programPath.c_str(), 0, size, block.data())) return {};
    std::wstring version = fileVersionText(block.data());
    // An empty FileVersion, or a missing one, falls back to the fixed numbers.
    return version.empty() ? fixedFileVersion(block.data()) : version;
}

std::wstring runningProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A length of 0 means the call failed, and the path is then empty.
        if (length == 0) return {};
        // A path that fills the whole buffer may have been cut short, so the buffer doubles (260,
        // 520, 1040 …) and the call runs again.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring titleWithVersion(const std::wstring& caption, const std::wstring& version) {
    return caption + L"     Ver " + version;
}

}  // namespace winui
