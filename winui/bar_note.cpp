/*
 * Subclasses the progress bar so that a framed text note is drawn over it. setText stores the text
 * and invalidates the bar. On WM_PAINT with text, paintBar has the bar draw itself into a memory
 * bitmap, adds the note with paintOver and copies the result out. place sizes the note from the
 * text's extent in the status bar's font, scaled to the bar's DPI.
 */
#include "winui/bar_note.h"

// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <algorithm>

#include "winui/window_dpi.h"

namespace winui {
namespace {

// Room inside the note's frame beside its text, in logical pixels.
constexpr int kPadding = 3;
// The note's distance from the bar's left edge.
constexpr int kLeft = 2;

}  // namespace

BarNote::BarNote(HWND bar) : m_bar(bar) {
    // The object's address is both the subclass id and the data barProcedure reads, so the note
    // must not move while installed.
    if (m_bar)
        SetWindowSubclass(m_bar, &BarNote::barProcedure, reinterpret_cast<UINT_PTR>(this),
                          reinterpret_cast<DWORD_PTR>(this));
}

BarNote::~BarNote() {
    // Skipped once the bar is gone, since WM_NCDESTROY has already removed the subclass.
    if (m_bar && IsWindow(m_bar))
        RemoveWindowSubclass(m_bar, &BarNote::barProcedure, reinterpret_cast<UINT_PTR>(this));
}

void BarNote::setText(const std::wstring& text) {
    if (text == m_text) return;
    m_text = text;
    if (m_bar) InvalidateRect(m_bar, nullptr, FALSE);
}

HFONT BarNote::font() const {
    HWND statusBar = GetParent(m_bar);
    // The bar's parent is taken as the status bar; a bar without a parent is asked for its own
    // font.
    return reinterpret_cast<HFONT>(SendMessageW(statusBar ? statusBar : m_bar, WM_GETFONT, 0, 0));
}

RECT BarNote::place() const {
    if (m_text.empty() || !m_bar) return {};
    RECT client{};
    GetClientRect(m_bar, &client);
    HDC context = GetDC(m_bar);
    if (!context) return {};
    HGDIOBJ before = SelectObject(context, font());
    SIZE text{};
    GetTextExtentPoint32W(context, m_text.c_str(), static_cast<int>(m_text.size()), &text);
    SelectObject(context, before);
    ReleaseDC(m_bar, context);
    const int dpi = dpiOf(m_bar);
    const int left = MulDiv(kLeft, dpi, USER_DEFAULT_SCREEN_DPI);
    // At 192 DPI, left is 4 and padding 6, so a 100-pixel text gives width 100 + 12 + 2 = 114, the
    // 2 being for the frame.
    const int width = text.cx + 2 * MulDiv(kPadding, dpi, USER_DEFAULT_SCREEN_DPI) + 2;
    // Example: text 16 high in a bar 22 high gives height 18 and top 2.
    const int height = std::min<int>(text.cy + 2, client.bottom);
    const int top = std::max<int>(0, (client.bottom - height) / 2);
    // Clipped at the bar's right edge; on a narrow bar the text is then cut with an ellipsis when
    // drawn.
    RECT place{left, top, std::min<int>(left + width, client.right), top + height};
    return place;
}

void BarNote::paintOver(HDC context) const {
    RECT place = this->place();
    if (IsRectEmpty(&place)) return;
    // SaveDC keeps the caller's font, mode and colour, and RestoreDC puts them back at the end.
    const int saved = SaveDC(context);
    HBRUSH ground = CreateSolidBrush(kGround);
    HBRUSH frame = CreateSolidBrush(kFrame);
    FillRect(context, &place, ground);
    FrameRect(context, &place, frame);
    DeleteObject(frame);
    DeleteObject(ground);
    SelectObject(context, font());
    SetBkMode(context, TRANSPARENT);
    SetTextColor(context, kText);
    RECT text = place;
    InflateRect(&text, -1, -1);
    DrawTextW(context, m_text.c_str(), static_cast<int>(m_text.size()), &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    RestoreDC(context, saved);
}

void BarNote::paintBar(HDC context) const {
    RECT client{};
    GetClientRect(m_bar, &client);
    HDC buffer = CreateCompatibleDC(context);
    HBITMAP pixels =
        buffer ? CreateCompatibleBitmap(context, client.right, client.bottom) : nullptr;
    if (!pixels) {
        // No buffer: drawn straight on the window, which may flicker but shows the same.
        if (buffer) DeleteDC(buffer);
        DefSubclassProc(m_bar, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(context),
                        PRF_CLIENT | PRF_ERASEBKGND);
        paintOver(context);
        return;
    }
    HGDIOBJ before = SelectObject(buffer, pixels);
    // Sent through DefSubclassProc, which skips this subclass's own WM_PRINTCLIENT handler, so the
    // note is drawn once, by the paintOver below.
    DefSubclassProc(m_bar, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(buffer),
                    PRF_CLIENT | PRF_ERASEBKGND);
    paintOver(buffer);
    BitBlt(context, 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
    SelectObject(buffer, before);
    DeleteObject(pixels);
    DeleteDC(buffer);
}

LRESULT CALLBACK BarNote::barProcedure(HWND bar, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR data) {
    const auto* note = reinterpret_cast<const BarNote*>(data);
    switch (message) {
        case WM_PAINT: {
            if (note->m_text.empty()) break;  // the bar alone, as it draws itself
            PAINTSTRUCT paint{};
            // When wParam carries a context, BeginPaint and EndPaint are not used.
            HDC context = wParam ? reinterpret_cast<HDC>(wParam) : BeginPaint(bar, &paint);
            note->paintBar(context);
            if (!wParam) EndPaint(bar, &paint);
            return 0;
        }
        case WM_PRINTCLIENT: {
            const LRESULT result = DefSubclassProc(bar, message, wParam, lParam);
            // A window that prints the bar into its own context gets the note too; with no text,
            // paintOver draws nothing.
            note->paintOver(reinterpret_cast<HDC>(wParam));
            return result;
        }
        case WM_NCDESTROY:
            RemoveWindowSubclass(bar, &BarNote::barProcedure, id);
            break;
        default:
            break;
    }
    return DefSubclassProc(bar, message, wParam, lParam);
}

}  // namespace winui
