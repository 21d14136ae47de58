/*
 * A child window class that draws the banner text. The text is red, with a light edge and a dark
 * shadow, laid over whatever the parent paints beneath it. paintLabel has the parent print its
 * client area into one off-screen picture. For each layer it then draws the text white on black
 * into a second picture, uses those pixels as coverage and blends the layer's colour into the
 * first. The finished picture is copied to the screen in one BitBlt. Per-window LabelState holds
 * the DPI and fonts; it is made at WM_NCCREATE, updated by setLabelEffectDpi and WM_SETFONT, and
 * deleted at WM_NCDESTROY.
 */
#include "winui/label_effect.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "winui/painted_window.h"
#include "winui/window_class.h"
#include "winui/window_text.h"

namespace winui {
namespace {

// The banner's colours, as ui/banner_label.cpp has them: the text, the light edge and the shadow
// with their opacity, each drawn offset by logical pixels.
struct TextLayer {
    int dx;
    int dy;
    COLORREF colour;
    int opacity;
};
// Blended in this order, so the red text is laid last over the edge and the shadow. Each offset is
// scaled by the DPI: the shadow's 2 becomes 3 at 144 DPI.
constexpr TextLayer kLayers[] = {
    {-1, -1, RGB(255, 255, 255), 200},
    {2, 2, RGB(64, 0, 0), 170},
    {0, 0, RGB(255, 0, 0), 255},
};

// Reached through GWLP_USERDATA. The pointer is null before WM_NCCREATE and after WM_NCDESTROY,
// and each user of it checks for that.
struct LabelState {
    int dpi = USER_DEFAULT_SCREEN_DPI;
    // The banner font this window made, which only this window deletes. font may point to it or to
    // a font owned by whoever sent WM_SETFONT.
    HFONT ownFont = nullptr;
    HFONT font = nullptr;  // the one it draws in: its own or one given by WM_SETFONT
};

LabelState* stateOf(HWND window) {
    return reinterpret_cast<LabelState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

HFONT bannerFont(int dpi) {
    return CreateFontW(-MulDiv(35, dpi, USER_DEFAULT_SCREEN_DPI), 0, 0, 0, FW_BOLD, FALSE, FALSE,
                       FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       ANTIALIASED_QUALITY, VARIABLE_PITCH | FF_ROMAN, L"Times New Roman");
}

// A 32-bit top-down picture of size selected into a memory device context of its own.
class Canvas {
public:
    Canvas(HDC like, SIZE size) : m_size(size), m_context(CreateCompatibleDC(like)) {
        void* bits = nullptr;
        m_bitmap = createPixelBitmap(size, &bits);
        m_bits = static_cast<std::uint32_t*>(bits);
        if (m_context && m_bitmap) m_previous = SelectObject(m_context, m_bitmap);
    }
    ~Canvas() {
        if (m_previous) SelectObject(m_context, m_previous);
        if (m_bitmap) DeleteObject(m_bitmap);
        if (m_context) DeleteDC(m_context);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // True only when the bitmap is selected into the context and its bits can be reached. Nothing
    // may be drawn or read before that.
    bool ready() const { return m_previous && m_bits; }
    HDC context() const { return m_context; }
    std::span<std::uint32_t> pixels() const {
        return {m_bits, static_cast<std::size_t>(m_size.cx) * static_cast<std::size_t>(m_size.cy)};
    }

private:
    SIZE m_size;
    HDC m_context;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
    std::uint32_t* m_bits = nullptr;
};

// Rounds to the nearest value; 32512 is half of 65025, rounded down. Example: under 0, over 255,
// weight 255*200 = 51000 gives (13005000 + 32512) / 65025 = 200.
std::uint32_t blendChannel(std::uint32_t under, std::uint32_t over, std::uint32_t weight) {
    // weight is 0 to 255 * 255.
    return (under * (65025 - weight) + over * weight + 32512) / 65025;
}

// Lays colour over the pixels (32-bit BGRx rows) where coverage (a picture of the same size, the
// text drawn white on black) is lit, at opacity (0-255) times the coverage of each channel.
void blendCoverage(std::span<std::uint32_t> pixels, std::span<const std::uint32_t> coverage,
                   COLORREF colour, int opacity) {
    const std::uint32_t over[3] = {GetBValue(colour), GetGValue(colour), GetRValue(colour)};
    // Uses the shorter length, so pictures of different sizes never read or write past either one.
    const std::size_t count = pixels.size() < coverage.size() ? pixels.size() : coverage.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t lit = coverage[i];
        // A black coverage pixel has no text on it, so the pixel underneath is left as it is.
        if ((lit & 0xFFFFFF) == 0) continue;
        std::uint32_t pixel = pixels[i];
        // The top byte of the pixel is carried over unchanged, and only the three colour bytes are
        // blended.
        std::uint32_t blended = pixel & 0xFF000000u;
        for (int channel = 0; channel < 3; ++channel) {
            const int shift = channel * 8;
            const std::uint32_t weight =
                ((lit >> shift) & 0xFF) * static_cast<std::uint32_t>(opacity);
            blended |= blendChannel((pixel >> shift) & 0xFF, over[channel], weight) << shift;
        }
        pixels[i] = blended;
    }
}

// Draws the label into target: what its parent draws beneath it, then the text's layers.
void paintLabel(HWND window, HDC target) {
    const LabelState* state = stateOf(window);
    RECT client{};
    GetClientRect(window, &client);
    const SIZE size{client.right, client.bottom};
    // A label with an empty client area, or with no state yet, paints nothing.
    if (!state || size.cx <= 0 || size.cy <= 0) return;
    Canvas picture(target, size);
    Canvas coverage(target, size);
    if (!picture.ready() || !coverage.ready()) return;

    // The parent's pixels under the label, as if the label were not there.
    HWND parent = GetParent(window);
    POINT origin{0, 0};
    MapWindowPoints(window, parent, &origin, 1);
    // Moves the origin so that the parent's painting puts the label's top left corner at (0, 0) of
    // the picture. The origin is then set back so the later drawing uses the label's own
    // coordinates.
    SetViewportOrgEx(picture.context(), -origin.x, -origin.y, nullptr);
    SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture.context()), PRF_CLIENT);
    SetViewportOrgEx(picture.context(), 0, 0, nullptr);
    // GDI may batch its drawing, so it is flushed before the DIB's bits are read or written
    // directly.
    GdiFlush();

    const std::wstring text = windowText(window);
    SelectObject(coverage.context(), state->font);
    SetTextColor(coverage.context(), RGB(255, 255, 255));
    SetBkMode(coverage.context(), TRANSPARENT);
    constexpr UINT kFormat = DT_CENTER | DT_NOPREFIX | DT_NOCLIP;
    RECT measured = client;
    // Measures only the height of the wrapped lines, then centres them. Example: client 60 high
    // and text 40 high gives top 10.
    DrawTextW(coverage.context(), text.c_str(), -1, &measured, kFormat | DT_CALCRECT);
    // Centred down too, as Qt::AlignCenter puts the lines.
    const int top = (size.cy - (measured.bottom - measured.top)) / 2;
    for (const TextLayer& layer : kLayers) {
        // Cleared to black for each layer, so the coverage holds only this layer's text at its own
        // offset.
        PatBlt(coverage.context(), 0, 0, size.cx, size.cy, BLACKNESS);
        RECT lines = client;
        OffsetRect(&lines, MulDiv(layer.dx, state->dpi, USER_DEFAULT_SCREEN_DPI),
                   top + MulDiv(layer.dy, state->dpi, USER_DEFAULT_SCREEN_DPI));
        DrawTextW(coverage.context(), text.c_str(), -1, &lines, kFormat);
        GdiFlush();
        blendCoverage(picture.pixels(), coverage.pixels(), layer.colour, layer.opacity);
    }
    // The target receives only the finished composite, in one copy.
    BitBlt(target, 0, 0, size.cx, size.cy, picture.context(), 0, 0, SRCCOPY);
}

LRESULT CALLBACK labelProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE: {
            // The window's state lives as long as it does: made here, gone at WM_NCDESTROY.
            const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            auto* state = new LabelState;
            // lpCreateParams must point to an int DPI, as createLabelEffect passes it. The pointer
            // is valid only during creation, so the value is copied here.
            state->dpi = *static_cast<const int*>(creation->lpCreateParams);
            state->ownFont = bannerFont(state->dpi);
            state->font = state->ownFont;
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
            break;
        }
        case WM_NCDESTROY: {
            // The unique_ptr deletes the state when this case ends. USERDATA is cleared so that
            // any later message finds null.
            std::unique_ptr<LabelState> state(stateOf(window));
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            // Only the font this window made is deleted; one given through WM_SETFONT stays with
            // its sender.
            if (state && state->ownFont) DeleteObject(state->ownFont);
            break;
        }
        case WM_SETTEXT: {
            const LRESULT set = DefWindowProcW(window, message, wParam, lParam);
            // The default procedure stores the text but does not redraw this self-painted label.
            // No erase is asked for because paintLabel covers the whole client area.
            InvalidateRect(window, nullptr, FALSE);
            return set;
        }
        case WM_SETFONT:
            if (LabelState* state = stateOf(window)) {
                // A null font handle puts the label back on its own banner font.
                state->font = wParam ? reinterpret_cast<HFONT>(wParam) : state->ownFont;
                // WM_SETFONT's redraw flag is in the low word of lParam.
                if (LOWORD(lParam)) InvalidateRect(window, nullptr, FALSE);
            }
            return 0;
        case WM_GETFONT:
            if (const LabelState* state = stateOf(window))
                return reinterpret_cast<LRESULT>(state->font);
            return 0;
        default:
            break;
    }
    LRESULT painted = 0;
    if (paintedWindowMessage(window, message, wParam, &paintLabel, &painted)) return painted;
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

void setLabelEffectDpi(HWND label, int dpi) {
    LabelState* state = stateOf(label);
    if (!state) return;
    // The new font is made first. If making it fails, the label keeps its old font and DPI.
    HFONT made = bannerFont(dpi);
    if (!made) return;
    // The label switches fonts before the old own font is deleted, so it never draws with a
    // deleted font. A font set through WM_SETFONT stays in use.
    if (state->font == state->ownFont) state->font = made;
    if (state->ownFont) DeleteObject(state->ownFont);
    state->ownFont = made;
    state->dpi = dpi;
    InvalidateRect(label, nullptr, FALSE);
}

HWND createLabelEffect(HWND parent, int id, const wchar_t* text, const RECT& place, int dpi) {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    // Returns null without making a window if the class cannot be registered.
    if (!registerFormClass(instance, kLabelEffectClass, &labelProcedure)) return nullptr;
    // Passes the address of the dpi parameter as the create parameter. WM_NCCREATE reads it during
    // this CreateWindowExW call, while the parameter still exists.
    return CreateWindowExW(0, kLabelEffectClass, text, WS_CHILD | WS_VISIBLE, place.left, place.top,
                           place.right - place.left, place.bottom - place.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, &dpi);
}

}  // namespace winui
