#pragma once

#include <windows.h>

#include <string>

namespace winui {

// The run's figures (share done, speed, time left) drawn on ProgressBar1, at its left and
// centred in its height, in dark text on a light ground of their own so that they read over the
// bar's chunks and its empty part alike: as the Qt window shows them. The bar draws itself as
// ever; the note is drawn over it, double-buffered, whenever it paints (WM_PAINT, WM_PRINTCLIENT).
class BarNote {
public:
    explicit BarNote(HWND bar);
    ~BarNote();
    BarNote(const BarNote&) = delete;
    BarNote& operator=(const BarNote&) = delete;

    // Shows text on the bar; an empty one takes the note away.
    void setText(const std::wstring& text);
    const std::wstring& text() const { return m_text; }
    // Where the note lies on the bar, in its client pixels; empty while there is no text.
    RECT place() const;

    // The note's colours: its ground, its frame and its text.
    static constexpr COLORREF kGround = RGB(0xFF, 0xFF, 0xFF);
    static constexpr COLORREF kFrame = RGB(0x9F, 0xB8, 0x9F);
    static constexpr COLORREF kText = RGB(0x00, 0x00, 0x00);

private:
    static LRESULT CALLBACK barProcedure(HWND bar, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR note);
    // The font the note is written in: the status bar's, around the bar.
    HFONT font() const;
    // Draws the note over what the bar drew into context.
    void paintOver(HDC context) const;
    // The bar's own drawing, then the note, into the bar's window through one buffer.
    void paintBar(HDC context) const;

    HWND m_bar;
    std::wstring m_text;
};

}  // namespace winui
