/*
 * Builds the banner as a custom child window whose procedure owns a PanelState of two scaled
 * bitmaps, made at WM_NCCREATE and freed at WM_NCDESTROY. createBannerPanel registers the class,
 * makes the panel and its effect label, then calls layOutBannerPanel, which moves both into place
 * and reloads the pictures at their new sizes. paintPanel fills with the button face colour when
 * the background is missing, then alpha-blends whichever pictures loaded.
 */
#include "winui/banner_panel.h"

#include <windows.h>

#include <string>

#include "core/forms/window_captions.h"
#include "platform/win32/wide_text.h"
#include "winui/form1_controls.h"
#include "winui/label_effect.h"
#include "winui/painted_window.h"
#include "winui/resource_pictures.h"
#include "winui/window_class.h"

namespace winui {
namespace {

constexpr const wchar_t* kBackgroundSizes[] = {L"BANNER_BACKGROUND_1X", L"BANNER_BACKGROUND_2X"};
constexpr const wchar_t* kLogoSizes[] = {L"LOGO_1X", L"LOGO_2X"};
constexpr ResourcePicture kImage1{kBackgroundSizes, {747, 85}};
constexpr ResourcePicture kImage2{kLogoSizes, {138, 86}};

// A picture of the panel at its place, in the panel's client pixels.
struct PlacedPicture {
    HBITMAP bitmap = nullptr;
    RECT place{};
};

struct PanelState {
    PlacedPicture image1;
    PlacedPicture image2;
};

SIZE sizeOf(const RECT& rect) { return {rect.right - rect.left, rect.bottom - rect.top}; }

PlacedPicture placedPicture(HINSTANCE instance, const ResourcePicture& picture, const RECT& place) {
    return {loadResourcePicture(instance, picture, sizeOf(place)), place};
}

void deletePictures(PanelState& state) {
    for (HBITMAP bitmap : {state.image1.bitmap, state.image2.bitmap})
        if (bitmap) DeleteObject(bitmap);
    // Reset so that a later call, or the one at WM_NCDESTROY, never deletes the same handles
    // twice.
    state = {};
}

void drawPicture(HDC target, const PlacedPicture& picture) {
    if (!picture.bitmap) return;
    HDC source = CreateCompatibleDC(target);
    // Without a memory context nothing is drawn, and the spot keeps what was painted under it.
    if (!source) return;
    HGDIOBJ previous = SelectObject(source, picture.bitmap);
    const SIZE size = sizeOf(picture.place);
    // Per-pixel alpha at full constant alpha: the bitmap's colours must be premultiplied, so the
    // logo's clear parts show the background beneath.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(target, picture.place.left, picture.place.top, size.cx, size.cy, source, 0, 0,
               size.cx, size.cy, blend);
    SelectObject(source, previous);
    DeleteDC(source);
}

void paintPanel(HWND panel, HDC target) {
    const auto* state =
        reinterpret_cast<const PanelState*>(GetWindowLongPtrW(panel, GWLP_USERDATA));
    if (!state || !state->image1.bitmap) {
        // Without the background picture the panel is the window's own colour.
        RECT client{};
        GetClientRect(panel, &client);
        FillRect(target, &client, GetSysColorBrush(COLOR_BTNFACE));
    }
    if (!state) return;
    drawPicture(target, state->image1);
    drawPicture(target, state->image2);
}

LRESULT CALLBACK panelProcedure(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE:
            // The pictures live as long as the panel: read by layOutBannerPanel, gone at
            // WM_NCDESTROY.
            SetWindowLongPtrW(panel, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new PanelState));
            break;
        case WM_NCDESTROY:
            if (auto* state =
                    reinterpret_cast<PanelState*>(GetWindowLongPtrW(panel, GWLP_USERDATA))) {
                // Cleared before the delete, so any later message finds no state rather than freed
                // memory.
                SetWindowLongPtrW(panel, GWLP_USERDATA, 0);
                deletePictures(*state);
                delete state;
            }
            break;
        default:
            break;
    }
    LRESULT painted = 0;
    // Messages that paintedWindowMessage takes return its result; all others, WM_NCCREATE
    // included, go on to the default procedure.
    if (paintedWindowMessage(panel, message, wParam, &paintPanel, &painted)) return painted;
    return DefWindowProcW(panel, message, wParam, lParam);
}

// rect moved from the form's client pixels into the panel's.
RECT withinPanel(RECT rect, const RECT& panel) {
    // Example: Image2 at left 12 in a panel whose left is 8 lands at left 4.
    OffsetRect(&rect, -panel.left, -panel.top);
    return rect;
}

}  // namespace

HWND createBannerPanel(HWND form, const FormControls& controls) {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(form, GWLP_HINSTANCE));
    if (!registerFormClass(instance, kBannerPanelClass, &panelProcedure)) return nullptr;
    // Made with zero size, since layOutBannerPanel places it straight after; the menu argument
    // carries the child id kIdPanel1.
    HWND panel = CreateWindowExW(
        0, kBannerPanelClass, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, form,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdPanel1)), instance, nullptr);
    if (!panel) return nullptr;
    const std::wstring caption =
        platform::win32::wideOf(core::captionOf(core::CaptionForm::Main, "LabelEffect1").caption);
    // The label is the panel's child, so layOutBannerPanel places it in panel pixels.
    createLabelEffect(panel, kIdLabelEffect1, caption.c_str(), {}, controls.dpi());
    layOutBannerPanel(panel, controls);
    return panel;
}

void layOutBannerPanel(HWND panel, const FormControls& controls) {
    auto* state = reinterpret_cast<PanelState*>(GetWindowLongPtrW(panel, GWLP_USERDATA));
    if (!state) return;
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(panel, GWLP_HINSTANCE));
    const RECT place = controls.placeOf("Panel1");
    SetWindowPos(panel, nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // Old bitmaps are freed, then the new ones are loaded at the sizes the places now have, as
    // after a DPI change.
    deletePictures(*state);
    state->image1 =
        placedPicture(instance, kImage1, withinPanel(controls.placeOf("Image1"), place));
    state->image2 =
        placedPicture(instance, kImage2, withinPanel(controls.placeOf("Image2"), place));
    // The label is looked up by its id, so a panel whose label failed to be made still lays out
    // its pictures.
    if (HWND label = GetDlgItem(panel, kIdLabelEffect1)) {
        const RECT at = withinPanel(controls.placeOf("LabelEffect1"), place);
        SetWindowPos(label, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        setLabelEffectDpi(label, controls.dpi());
    }
    // The whole panel is erased and repainted, since every picture may have changed.
    InvalidateRect(panel, nullptr, TRUE);
}

}  // namespace winui
