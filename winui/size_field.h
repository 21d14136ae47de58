#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace winui {

// FlatSpinEditInteger1, the size field: an EDIT with an up-down beside it. The up-down's range is
// 32-bit, so it only says "up" or "down" and the field makes the 64-bit steps itself, saturating
// at the ends of the range. What is typed is checked as core's size field text says: digits with
// one leading "-", no leading zeros, nothing beyond 64 bits (the keystroke is refused then and a
// balloon says why).
class SizeField {
public:
    // Makes the up-down inside edit, at its right end.
    SizeField(HWND edit, int dpi);
    ~SizeField();
    SizeField(const SizeField&) = delete;
    SizeField& operator=(const SizeField&) = delete;

    // Lays the arrows out again in the edit, at its right end, at dpi (after the edit is).
    void setDpi(int dpi);

    HWND edit() const { return m_edit; }
    HWND upDown() const { return m_upDown; }
    std::int64_t value() const { return m_value; }

    // The edit's text changed (EN_CHANGE): the text checked, refused back to what it was, or
    // taken as the new value.
    void textChanged();
    // Shows value (the text "-" stays while it reads as 0, as the user types a sign first); an
    // emptied field shows its 0 selected so that what is typed next replaces it.
    void setValue(std::int64_t value);
    // The up-down or the arrow keys: steps up (positive) or down.
    void step(int steps);

private:
    static LRESULT CALLBACK editProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR id, DWORD_PTR self);
    void setText(const std::wstring& text, int cursor);

    HWND m_edit;
    HWND m_upDown = nullptr;
    std::int64_t m_value = 0;
    std::wstring m_shown;  // the text last accepted
    bool m_settingText = false;
};

}  // namespace winui
