#include "winui/flat_group_box.h"

// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <algorithm>
#include <string>

#include "winui/window_dpi.h"
#include "winui/window_text.h"

namespace winui {
namespace {

// The title's distance from the frame's left end and the room on either side of its text, in
// logical pixels, as in the Qt window's style.
constexpr int kTitleLeft = 8;
constexpr int kTitlePadding = 3;

void paintFlat(HWND box, HDC context, COLORREF frame) {
    RECT client{};
    GetClientRect(box, &client);
    const int dpi = dpiOf(box);
    const int saved = SaveDC(context);
    // The parent lines its ground up with this box's pixels and sets the text colour.
    auto ground = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(box), WM_CTLCOLORSTATIC,
                                                        reinterpret_cast<WPARAM>(context),
                                                        reinterpret_cast<LPARAM>(box)));
    if (!ground) {
        ground = GetSysColorBrush(COLOR_BTNFACE);
        SetTextColor(context, GetSysColor(COLOR_BTNTEXT));
    }
    SetBkMode(context, TRANSPARENT);
    SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
    const std::wstring title = windowText(box);
    RECT titleText{};
    DrawTextW(context, title.c_str(), static_cast<int>(title.size()), &titleText,
              DT_CALCRECT | DT_SINGLELINE);
    const int lineTop = (titleText.bottom - titleText.top) / 2;

    const int width = std::max(1, MulDiv(1, dpi, USER_DEFAULT_SCREEN_DPI));
    HPEN pen = CreatePen(PS_INSIDEFRAME, width, frame);
    SelectObject(context, pen);
    SelectObject(context, GetStockObject(NULL_BRUSH));
    Rectangle(context, client.left, client.top + lineTop, client.right, client.bottom);

    if (!title.empty()) {
        const int left = MulDiv(kTitleLeft, dpi, USER_DEFAULT_SCREEN_DPI);
        const int padding = MulDiv(kTitlePadding, dpi, USER_DEFAULT_SCREEN_DPI);
        RECT behind{left, client.top, left + 2 * padding + titleText.right,
                    client.top + titleText.bottom};
        behind.right = std::min(behind.right, client.right);
        FillRect(context, &behind, ground);
        RECT text = behind;
        text.left += padding;
        DrawTextW(context, title.c_str(), static_cast<int>(title.size()), &text,
                  DT_LEFT | DT_TOP | DT_SINGLELINE);
    }
    RestoreDC(context, saved);
    DeleteObject(pen);
}

LRESULT CALLBACK groupBoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR id, DWORD_PTR frame) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            HDC context = wParam ? reinterpret_cast<HDC>(wParam) : BeginPaint(box, &paint);
            paintFlat(box, context, static_cast<COLORREF>(frame));
            if (!wParam) EndPaint(box, &paint);
            return 0;
        }
        case WM_PRINTCLIENT:
            paintFlat(box, reinterpret_cast<HDC>(wParam), static_cast<COLORREF>(frame));
            return 0;
        case WM_SETTEXT:
        case WM_ENABLE: {
            // The system's group box draws its title at once, etched: draw ours over it.
            const LRESULT result = DefSubclassProc(box, message, wParam, lParam);
            InvalidateRect(box, nullptr, FALSE);
            return result;
        }
        case WM_NCDESTROY:
            RemoveWindowSubclass(box, &groupBoxProcedure, id);
            break;
        default:
            break;
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

}  // namespace

void drawGroupBoxFlat(HWND box, COLORREF frame) {
    if (box) SetWindowSubclass(box, &groupBoxProcedure, 1, static_cast<DWORD_PTR>(frame));
}

}  // namespace winui
