/*
 * Draws the owner-drawn stop button. drawFace paints the push-button face, themed through uxtheme
 * when a BUTTON theme opens for the button and with DrawFrameControl otherwise, and returns the
 * rectangle inside its edges. drawStopButton then writes the caption centred in that rectangle, in
 * the button's own font and the stop colours, and adds the focus rectangle on top.
 */
#include "winui/stop_button.h"

// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <uxtheme.h>
#include <vssym32.h>
// clang-format on

#include <string>

#include "winui/window_text.h"

namespace winui {
namespace {

// The button's face, and the rectangle its caption goes in.
RECT drawFace(const DRAWITEMSTRUCT& item, bool pushed, bool off) {
    RECT face = item.rcItem;
    if (HTHEME theme = OpenThemeData(item.hwndItem, L"BUTTON")) {
        const int state = off ? PBS_DISABLED : pushed ? PBS_PRESSED : PBS_NORMAL;
        // A partly transparent face lets the parent show at its corners, so the parent's
        // background is painted under it first.
        if (IsThemeBackgroundPartiallyTransparent(theme, BP_PUSHBUTTON, state))
            DrawThemeParentBackground(item.hwndItem, item.hDC, &face);
        DrawThemeBackground(theme, item.hDC, BP_PUSHBUTTON, state, &face, nullptr);
        RECT content = face;
        // The caption's room is the face less the theme's own margins for this state.
        GetThemeBackgroundContentRect(theme, item.hDC, BP_PUSHBUTTON, state, &face, &content);
        CloseThemeData(theme);
        return content;
    }
    DrawFrameControl(item.hDC, &face, DFC_BUTTON,
                     DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0) | (off ? DFCS_INACTIVE : 0));
    // The classic frame has no content rectangle to ask for, so the system's edge width comes off
    // each side.
    InflateRect(&face, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
    return face;
}

}  // namespace

void drawStopButton(const DRAWITEMSTRUCT& item) {
    const bool pushed = (item.itemState & ODS_SELECTED) != 0;
    const bool off = (item.itemState & ODS_DISABLED) != 0;
    RECT content = drawFace(item, pushed, off);
    // A pushed face looks pressed in, so its caption moves one pixel right and one down with it.
    if (pushed) OffsetRect(&content, 1, 1);

    const std::wstring caption = windowText(item.hwndItem);
    // SaveDC and RestoreDC hand the DC back with the font, background mode and text colour it came
    // with.
    const int saved = SaveDC(item.hDC);
    SelectObject(item.hDC, reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, off ? kStopCaptionDisabled : kStopCaption);
    // The Alt key's underline shows only while the keyboard is in use.
    const UINT prefix = (item.itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0;
    DrawTextW(item.hDC, caption.c_str(), static_cast<int>(caption.size()), &content,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | prefix);
    RestoreDC(item.hDC, saved);

    // The focus rectangle is drawn only while the button has focus and the system shows focus
    // rectangles, one pixel inside the caption's rectangle.
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
        RECT focus = content;
        InflateRect(&focus, -1, -1);
        DrawFocusRect(item.hDC, &focus);
    }
}

}  // namespace winui
