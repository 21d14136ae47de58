#include "winui/size_field.h"

// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <algorithm>
#include <limits>

#include "core/common/size_field_text.h"
#include "platform/win32/wide_text.h"
#include "winui/window_text.h"

namespace winui {
namespace {

constexpr UINT_PTR kEditSubclass = 1;
// The up-down stays at 0 of a range it never reaches: every click is one step up or down.
constexpr int kUpDownRange = 1'000'000;

}  // namespace

SizeField::SizeField(HWND edit, int dpi) : m_edit(edit) {
    if (!m_edit) return;
    // The arrows lie inside the field's place, at its right end, as a spin box's do: a child of
    // the edit, whose text keeps clear of them.
    SetWindowLongPtrW(m_edit, GWL_STYLE, GetWindowLongPtrW(m_edit, GWL_STYLE) | WS_CLIPCHILDREN);
    m_upDown = CreateWindowExW(
        0, UPDOWN_CLASSW, nullptr, WS_CHILD | WS_VISIBLE | UDS_WRAP, 0, 0, 0, 0, m_edit, nullptr,
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(m_edit, GWLP_HINSTANCE)), nullptr);
    if (m_upDown) {
        SendMessageW(m_upDown, UDM_SETRANGE32, static_cast<WPARAM>(-kUpDownRange), kUpDownRange);
        SendMessageW(m_upDown, UDM_SETPOS32, 0, 0);
    }
    setDpi(dpi);
    SetWindowSubclass(m_edit, &SizeField::editProcedure, kEditSubclass,
                      reinterpret_cast<DWORD_PTR>(this));
    m_shown = windowText(m_edit);
}

void SizeField::setDpi(int dpi) {
    if (!m_edit) return;
    RECT inside{};
    GetClientRect(m_edit, &inside);
    const int arrows = MulDiv(17, dpi, USER_DEFAULT_SCREEN_DPI);
    SendMessageW(m_edit, EM_SETMARGINS, EC_RIGHTMARGIN, MAKELPARAM(0, arrows));
    if (m_upDown)
        SetWindowPos(m_upDown, nullptr, inside.right - arrows, 0, arrows, inside.bottom,
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

SizeField::~SizeField() {
    if (m_edit && IsWindow(m_edit))
        RemoveWindowSubclass(m_edit, &SizeField::editProcedure, kEditSubclass);
}

void SizeField::setText(const std::wstring& text, int cursor) {
    m_settingText = true;
    SetWindowTextW(m_edit, text.c_str());
    m_settingText = false;
    m_shown = text;
    SendMessageW(m_edit, EM_SETSEL, static_cast<WPARAM>(cursor), cursor);
}

void SizeField::textChanged() {
    if (m_settingText) return;
    const std::wstring typed = windowText(m_edit);
    DWORD cursor = 0;
    SendMessageW(m_edit, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&cursor));
    const core::SizeFieldEdit edit =
        core::sizeFieldEdit(platform::win32::utf8Of(typed), static_cast<int>(cursor));
    if (edit.verdict != core::SizeFieldEdit::Verdict::Accepted) {
        // The field keeps the number it had, its cursor where it stood before the keystroke.
        const int before = static_cast<int>(cursor) -
                           (static_cast<int>(typed.size()) - static_cast<int>(m_shown.size()));
        setText(m_shown, std::clamp(before, 0, static_cast<int>(m_shown.size())));
        MessageBeep(MB_OK);
        if (edit.verdict == core::SizeFieldEdit::Verdict::OutOfRange) {
            const std::wstring why = platform::win32::wideOf(core::sizeFieldOutOfRangeText());
            EDITBALLOONTIP balloon{sizeof(balloon), L"", why.c_str(), TTI_WARNING};
            SendMessageW(m_edit, EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&balloon));
        }
        return;
    }
    const std::wstring shown = platform::win32::wideOf(edit.text);
    if (shown != typed)
        setText(shown, std::max(0, static_cast<int>(cursor) - edit.removedBeforeCursor));
    m_shown = shown;
    m_value = edit.value;
}

void SizeField::setValue(std::int64_t value) {
    const std::wstring text = value == 0 && m_shown == L"-" ? m_shown : std::to_wstring(value);
    const bool wasEmpty = m_shown.empty();
    m_value = value;
    if (text == m_shown) return;
    setText(text, static_cast<int>(text.size()));
    // An emptied field shows its 0 selected, so that what is typed next replaces it.
    if (wasEmpty) SendMessageW(m_edit, EM_SETSEL, 0, -1);
}

void SizeField::step(int steps) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    std::int64_t next = m_value;
    if (steps > 0) {
        next = m_value > kMax - steps ? kMax : m_value + steps;
    } else if (steps < 0) {
        next = m_value < kMin - steps ? kMin : m_value + steps;
    }
    m_value = next;
    const std::wstring text = std::to_wstring(next);
    // Set as a typed text is, so that the form hears of the change (EN_CHANGE).
    m_shown = text;
    SetWindowTextW(m_edit, text.c_str());
    SendMessageW(m_edit, EM_SETSEL, 0, -1);
}

LRESULT CALLBACK SizeField::editProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR /*id*/, DWORD_PTR self) {
    auto* field = reinterpret_cast<SizeField*>(self);
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->hwndFrom == field->m_upDown && header->code == UDN_DELTAPOS) {
            field->step(reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta);
            return TRUE;  // the up-down keeps its position; the field made the step
        }
    }
    if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN)) {
        field->step(wParam == VK_UP ? 1 : -1);
        return 0;
    }
    if (message == WM_KEYDOWN && (wParam == VK_PRIOR || wParam == VK_NEXT)) {
        field->step(wParam == VK_PRIOR ? 10 : -10);
        return 0;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace winui
