#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/volumes.h"

namespace winui {

// The Disk Info dialog's drive list JvDriveList1 over an owner-drawn LISTBOX: the drives a user
// would pick from (platform::Volumes::drives), one row each with the shell's small icon for the
// drive and its display name. The current drive is kept here, apart from the list box's
// selection, which may be cleared while a drive stays current.
class DriveListBox {
public:
    DriveListBox(HWND list, platform::Volumes& volumes, int dpi);
    ~DriveListBox();
    DriveListBox(const DriveListBox&) = delete;
    DriveListBox& operator=(const DriveListBox&) = delete;

    // Lists the drives again. The current drive stays where it is still listed; otherwise the
    // drive of the current folder or the first becomes current. True when, after the first
    // listing, the current drive is another than before.
    bool rebuild();

    // The current drive ("C:\"); empty when nothing is listed.
    const std::string& drive() const { return m_current; }
    // The row showing drive; -1 when it is not listed.
    int rowOf(const std::string& drive) const;

    // The user chose a row (LBN_SELCHANGE): true when it made another drive current.
    bool rowChosen();
    // Makes a listed drive current without selecting its row: true when it was another.
    bool choose(const std::string& drive);
    void clearSelection();
    // Rows and gaps at dpi from now on, in the list's font of now: the rows made again (what
    // rebuild returns).
    bool setDpi(int dpi);

    // The list box's WM_MEASUREITEM and WM_DRAWITEM, which its window hands over.
    void measure(MEASUREITEMSTRUCT& item) const;
    void draw(const DRAWITEMSTRUCT& item) const;

    // The rows' height in logical pixels.
    static constexpr int kItemHeight = 37;

private:
    void releaseIcons();

    HWND m_list;
    platform::Volumes& m_volumes;
    int m_dpi;
    std::vector<platform::DriveEntry> m_drives;
    std::vector<HICON> m_icons;  // one per row, null where the shell gave none
    std::string m_current;
    bool m_listed = false;
};

}  // namespace winui
