// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include "winui/form_controls.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <string>

#include "core/forms/window_places.h"
#include "platform/win32/wide_text.h"

namespace winui {
namespace {

const core::ControlPlace* tablePlace(core::CaptionForm form, const char* name) {
    for (const core::ControlPlace& each : core::kControlPlaces)
        if (each.form == form && std::strcmp(each.control, name) == 0) return &each;
    return nullptr;
}

const core::ControlCaption* tableCaption(core::CaptionForm form, const char* name) {
    for (const core::ControlCaption& each : core::kControlCaptions)
        if (each.form == form && std::strcmp(each.control, name) == 0) return &each;
    return nullptr;
}

// A control's place in its window's client area, in logical pixels: its own place plus those of
// the controls it lies in, up to (not counting) the window itself.
RECT logicalPlace(core::CaptionForm form, const char* name) {
    const core::ControlPlace* place = tablePlace(form, name);
    if (!place) return {};
    RECT rect{place->left, place->top, place->left + place->width, place->top + place->height};
    for (const core::ControlPlace* above = place->parent ? tablePlace(form, place->parent)
                                                         : nullptr;
         above && above->parent; above = above->parent ? tablePlace(form, above->parent) : nullptr)
        OffsetRect(&rect, above->left, above->top);
    return rect;
}

struct Win32Class {
    const wchar_t* name;
    DWORD style;
    DWORD exStyle;
};

// Every control starts a group of its own for the arrow keys, but for radio buttons after the
// first of theirs, which the arrow keys move between.
Win32Class win32ClassOf(ControlKind kind, bool firstOfGroup) {
    const DWORD child = WS_CHILD | WS_VISIBLE | (firstOfGroup ? WS_GROUP : 0);
    switch (kind) {
        case ControlKind::Label:
            return {WC_STATICW, child | SS_LEFT, 0};
        case ControlKind::Edit:
            return {WC_EDITW, child | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0};
        case ControlKind::SpinEdit:
            return {WC_EDITW, child | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0};
        case ControlKind::GlyphButton:
            return {WC_BUTTONW, child | WS_TABSTOP | BS_PUSHBUTTON | BS_ICON, 0};
        case ControlKind::Button:
            return {WC_BUTTONW, child | WS_TABSTOP | BS_PUSHBUTTON, 0};
        case ControlKind::DrawnButton:
            return {WC_BUTTONW, child | WS_TABSTOP | BS_OWNERDRAW, 0};
        case ControlKind::GroupBox:
            return {WC_BUTTONW, child | BS_GROUPBOX, 0};
        case ControlKind::RadioButton:
            return {WC_BUTTONW, child | BS_AUTORADIOBUTTON | (firstOfGroup ? WS_TABSTOP : 0), 0};
        case ControlKind::CheckBox:
            return {WC_BUTTONW, child | WS_TABSTOP | BS_AUTOCHECKBOX, 0};
        case ControlKind::ListView:
            return {
                WC_LISTVIEWW,
                child | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS,
                0};
        case ControlKind::StatusBar:
            // At its place in the table, not where a status bar would put itself.
            return {STATUSCLASSNAMEW, child | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER, 0};
        case ControlKind::ProgressBar:
            return {PROGRESS_CLASSW, child, 0};
        case ControlKind::Memo:
            return {WC_EDITW,
                    child | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 0};
        case ControlKind::DriveList:
            return {WC_LISTBOXW,
                    child | WS_TABSTOP | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY |
                        LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                    0};
        case ControlKind::Painted:
            break;
    }
    return {nullptr, 0, 0};
}

}  // namespace

ControlFont fontOfMainControl(const char* name, ControlKind kind) {
    if (std::strcmp(name, "JvXPButton3") == 0) return ControlFont::StopButton;
    if (std::strcmp(name, "OverWriteCB") == 0) return ControlFont::BoldTahoma17;
    switch (kind) {
        case ControlKind::Label:
        case ControlKind::GroupBox:
        case ControlKind::RadioButton:
        case ControlKind::CheckBox:
            return ControlFont::BoldTahoma17;
        case ControlKind::StatusBar:
            return ControlFont::StatusBar;
        default:
            return ControlFont::Window;
    }
}

FormControls::FormControls(HWND window, core::CaptionForm form,
                           std::span<const ControlEntry> entries, int dpi)
    : m_window(window), m_form(form), m_dpi(dpi) {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
    m_tooltips =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, instance, nullptr);
    ControlKind previous = ControlKind::Painted;
    for (const ControlEntry& entry : entries) {
        m_names.push_back(entry.name);
        m_kinds.push_back(entry.kind);
        const Win32Class win32 = win32ClassOf(
            entry.kind, entry.kind != ControlKind::RadioButton || previous != entry.kind);
        previous = entry.kind;
        if (!win32.name) {
            m_controls.push_back(nullptr);
            continue;
        }
        const core::ControlCaption* caption = tableCaption(form, entry.name);
        const std::wstring text =
            caption && caption->caption ? platform::win32::wideOf(caption->caption) : L"";
        // Placed and given its font by setDpi, as it is again when the DPI changes.
        HWND control = CreateWindowExW(
            win32.exStyle, win32.name, text.c_str(), win32.style, 0, 0, 0, 0, window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(entry.id)), instance, nullptr);
        m_controls.push_back(control);
        if (!control) continue;
        if (caption && caption->hint && m_tooltips) {
            std::wstring hint = platform::win32::wideOf(caption->hint);
            TTTOOLINFOW tool{};
            tool.cbSize = sizeof(tool);
            tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
            tool.hwnd = window;
            tool.uId = reinterpret_cast<UINT_PTR>(control);
            tool.lpszText = hint.data();
            SendMessageW(m_tooltips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        }
    }
    setDpi(dpi);
}

void FormControls::setDpi(int dpi) {
    const auto previous = std::to_array(m_fonts);
    std::fill(std::begin(m_fonts), std::end(m_fonts), nullptr);
    m_dpi = dpi;
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        HWND control = m_controls[i];
        if (!control) continue;
        const RECT place = placeOf(m_names[i]);
        SetWindowPos(control, nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(control, WM_SETFONT,
                     reinterpret_cast<WPARAM>(font(fontOfMainControl(m_names[i], m_kinds[i]))),
                     TRUE);
    }
    // The hint window shows its hints in bold Tahoma, as the program's hint window does.
    if (m_tooltips)
        SendMessageW(m_tooltips, WM_SETFONT,
                     reinterpret_cast<WPARAM>(font(ControlFont::BoldTahoma17)), FALSE);
    // The controls draw in the new fonts now; the old ones can go.
    for (HFONT each : previous)
        if (each) DeleteObject(each);
}

FormControls::~FormControls() {
    if (m_tooltips) DestroyWindow(m_tooltips);
    for (HFONT each : m_fonts)
        if (each) DeleteObject(each);
}

HWND FormControls::control(const char* name) const {
    for (std::size_t i = 0; i < m_names.size(); ++i)
        if (std::strcmp(m_names[i], name) == 0) return m_controls[i];
    return nullptr;
}

RECT FormControls::placeOf(const char* name) const {
    // The corner and the size are each scaled and rounded, as Windows scales a dialog's units
    // and Qt a widget's geometry: a control keeps its size wherever it lies (scaling both edges
    // instead makes a 25-pixel button 37 or 38 wide at 144 DPI by where it stands).
    const RECT logical = logicalPlace(m_form, name);
    const auto scaled = [this](LONG pixels) {
        return MulDiv(pixels, m_dpi, USER_DEFAULT_SCREEN_DPI);
    };
    const LONG left = scaled(logical.left);
    const LONG top = scaled(logical.top);
    return {left, top, left + scaled(logical.right - logical.left),
            top + scaled(logical.bottom - logical.top)};
}

HFONT FormControls::font(ControlFont which) {
    HFONT& made = m_fonts[static_cast<int>(which)];
    if (made) return made;
    struct Face {
        const wchar_t* name;
        int pixels;
        int weight;
    };
    static constexpr Face kFaces[] = {
        {L"MS Shell Dlg 2", 14, FW_NORMAL},
        {L"Tahoma", 17, FW_BOLD},
        {L"Tahoma", 15, FW_BOLD},
        {L"Tahoma", 12, FW_NORMAL},
    };
    const Face& face = kFaces[static_cast<int>(which)];
    made = CreateFontW(-MulDiv(face.pixels, m_dpi, USER_DEFAULT_SCREEN_DPI), 0, 0, 0, face.weight,
                       FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, face.name);
    return made;
}

}  // namespace winui
