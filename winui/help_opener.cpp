/*
 * Opens a help file for the help menu and returns an error text when that fails. A path ending in
 * .chm goes to HtmlHelpW of hhctrl.ocx, and any other path goes to ShellExecuteW with the "open"
 * verb.
 */
#include "winui/help_opener.h"

// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include "platform/win32/wide_text.h"

namespace winui {
namespace {

constexpr UINT kHelpDisplayTopic = 0;  // HH_DISPLAY_TOPIC of htmlhelp.h
using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);

std::optional<std::string> openInHtmlHelp(HWND owner, const std::wstring& path) {
    // A function-local static, so the library is loaded on the first .chm request and never freed.
    // If that load fails, the null result is kept for every later call.
    static const HMODULE viewer = LoadLibraryW(L"hhctrl.ocx");
    const auto htmlHelp = viewer ? reinterpret_cast<HtmlHelpFunction>(
                                       reinterpret_cast<void*>(GetProcAddress(viewer, "HtmlHelpW")))
                                 : nullptr;
    if (!htmlHelp) return std::string("no HTML Help viewer (hhctrl.ocx) is installed");
    if (!htmlHelp(owner, path.c_str(), kHelpDisplayTopic, 0))
        return std::string("the HTML Help viewer did not open it");
    return std::nullopt;
}

std::optional<std::string> openWithTheSystem(HWND owner, const std::wstring& path) {
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(owner, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW reports success with a value above 32. A value of 32 or less is an error code,
    // and that code goes into the message.
    if (result > 32) return std::nullopt;
    return std::string("no program opens it (error ") + std::to_string(result) + ")";
}

}  // namespace

HelpOpener systemHelpOpener() {
    return [](HWND owner, const std::string& path) -> std::optional<std::string> {
        const std::wstring wide = platform::win32::wideOf(path);
        // The path must be longer than four characters, so a bare ".chm" does not count. For
        // "a.CHM" the last four characters are compared without regard to case, and they match.
        const bool chm = wide.size() > 4 && _wcsicmp(wide.c_str() + wide.size() - 4, L".chm") == 0;
        return chm ? openInHtmlHelp(owner, wide) : openWithTheSystem(owner, wide);
    };
}

}  // namespace winui
