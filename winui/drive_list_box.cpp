// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include "winui/drive_list_box.h"

#include <algorithm>

#include "diskinfo/drive_choice.h"
#include "platform/win32/wide_text.h"

namespace winui {

// Sets the row height before anything is listed; rows appear only at the first rebuild.
DriveListBox::DriveListBox(HWND list, platform::Volumes& volumes, int dpi)
    : m_list(list), m_volumes(volumes), m_dpi(dpi) {
    SendMessageW(m_list, LB_SETITEMHEIGHT, 0, MulDiv(kItemHeight, m_dpi, USER_DEFAULT_SCREEN_DPI));
}

DriveListBox::~DriveListBox() { releaseIcons(); }

// The row height is changed and then the rows are rebuilt, because the gaps and the horizontal
// extent depend on m_dpi.
bool DriveListBox::setDpi(int dpi) {
    m_dpi = dpi;
    SendMessageW(m_list, LB_SETITEMHEIGHT, 0, MulDiv(kItemHeight, m_dpi, USER_DEFAULT_SCREEN_DPI));
    return rebuild();
}

void DriveListBox::releaseIcons() {
    // The shell's icons belong to this class, so each one is destroyed here; null entries are
    // skipped.
    for (HICON icon : m_icons)
        if (icon) DestroyIcon(icon);
    m_icons.clear();
}

bool DriveListBox::rebuild() {
    // Copied because m_current is replaced further down.
    const std::string previous = m_current;
    // Read before LB_RESETCONTENT clears it, so a selection is restored only if there was one.
    const bool wasSelected = SendMessageW(m_list, LB_GETCURSEL, 0, 0) != LB_ERR;
    m_drives = m_volumes.drives();
    const std::string current = diskinfo::driveToShow(m_drives, previous, m_volumes.driveOf("."));

    // Redraw stays off while rows are removed and added; it is switched back on below with a full
    // invalidate.
    SendMessageW(m_list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(m_list, LB_RESETCONTENT, 0, 0);
    releaseIcons();
    int widest = 0;
    HDC context = GetDC(m_list);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(m_list, WM_GETFONT, 0, 0));
    // The list's font is selected so the name widths are measured in it. Without a DC or a font
    // nothing is selected, and widest stays 0.
    const HGDIOBJ previousFont = context && font ? SelectObject(context, font) : nullptr;
    for (const platform::DriveEntry& entry : m_drives) {
        const std::wstring name = platform::win32::wideOf(entry.displayName);
        SendMessageW(m_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        SHFILEINFOW shell{};
        const std::wstring root = platform::win32::wideOf(entry.drive);
        // One entry is pushed per row, null included, so m_icons[row], m_drives[row] and the
        // list's rows stay aligned.
        m_icons.push_back(
            SHGetFileInfoW(root.c_str(), 0, &shell, sizeof(shell), SHGFI_ICON | SHGFI_SMALLICON)
                ? shell.hIcon
                : nullptr);
        SIZE extent{};
        if (context &&
            GetTextExtentPoint32W(context, name.c_str(), static_cast<int>(name.size()), &extent))
            widest = std::max(widest, static_cast<int>(extent.cx));
    }
    if (previousFont) SelectObject(context, previousFont);
    if (context) ReleaseDC(m_list, context);
    // A name wider than the list scrolls sideways: icon, gaps and name.
    SendMessageW(m_list, LB_SETHORIZONTALEXTENT,
                 widest + MulDiv(4 + 16 + 6 + 4, m_dpi, USER_DEFAULT_SCREEN_DPI), 0);
    m_current = current;
    if (wasSelected) SendMessageW(m_list, LB_SETCURSEL, rowOf(current), 0);
    SendMessageW(m_list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(m_list, nullptr, TRUE);

    // The first listing never reports a change, so the first layout does not probe before
    // FormCreate does.
    const bool changed = m_listed && current != previous;
    m_listed = true;
    return changed;
}

int DriveListBox::rowOf(const std::string& drive) const {
    for (std::size_t row = 0; row < m_drives.size(); ++row)
        if (m_drives[row].drive == drive) return static_cast<int>(row);
    return -1;
}

bool DriveListBox::rowChosen() {
    const LRESULT row = SendMessageW(m_list, LB_GETCURSEL, 0, 0);
    // A row number beyond m_drives is ignored.
    if (row == LB_ERR || static_cast<std::size_t>(row) >= m_drives.size()) return false;
    return choose(m_drives[static_cast<std::size_t>(row)].drive);
}

bool DriveListBox::choose(const std::string& drive) {
    // Choosing the current drive again, or an unlisted one, changes nothing.
    if (drive == m_current || rowOf(drive) < 0) return false;
    m_current = drive;
    return true;
}

void DriveListBox::clearSelection() {
    SendMessageW(m_list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void DriveListBox::measure(MEASUREITEMSTRUCT& item) const {
    item.itemHeight = static_cast<UINT>(MulDiv(kItemHeight, m_dpi, USER_DEFAULT_SCREEN_DPI));
}

void DriveListBox::draw(const DRAWITEMSTRUCT& item) const {
    // itemID -1 means the list is empty but has the focus, so only the focus rectangle is drawn.
    if (item.itemID == static_cast<UINT>(-1)) {
        if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &item.rcItem);
        return;
    }
    const std::size_t row = item.itemID;
    if (row >= m_drives.size()) return;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const int gap = MulDiv(4, m_dpi, USER_DEFAULT_SCREEN_DPI);
    const int iconSize = GetSystemMetrics(SM_CXSMICON);
    // Centres the icon vertically in the row, whatever the row height is at this DPI.
    const int iconTop = item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - iconSize) / 2;
    if (m_icons[row])
        DrawIconEx(item.hDC, item.rcItem.left + gap, iconTop, m_icons[row], iconSize, iconSize, 0,
                   nullptr, DI_NORMAL);
    RECT text = item.rcItem;
    // The text starts after the left gap, the icon and a further 6 logical pixels.
    text.left += gap + iconSize + MulDiv(6, m_dpi, USER_DEFAULT_SCREEN_DPI);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const std::wstring name = platform::win32::wideOf(m_drives[row].displayName);
    DrawTextW(item.hDC, name.c_str(), static_cast<int>(name.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &item.rcItem);
}

}  // namespace winui
