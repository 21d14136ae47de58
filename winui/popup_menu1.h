#pragma once

#include <windows.h>

namespace winui {

// The menu item IDs of PopupMenu1, the file list's context menu; clear of the controls' IDs.
enum PopupMenu1Id : int {
    kIdDeleteFile1 = 300,
    kIdRepainList1,
    kIdXBy5,  // "X By 5"; "X By 10" ... "X By 50" follow, one ID up each (their tags 1 to 5)
};

// The tag of a duplicate item's ID (0 for "X By 5" ... 5 for "X By 50"); -1 for another ID.
int duplicateTagOfId(int id);

// PopupMenu1 as the captions table has it: "Delete File", "Repaint List" and the submenu
// "Duplicate Selected" with "X By 5" ... "X By 50". The caller destroys it.
HMENU makePopupMenu1();

}  // namespace winui
