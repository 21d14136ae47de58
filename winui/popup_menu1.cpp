/*
 * Builds the file list's context menu from the captions table and maps duplicate item IDs back to
 * their tags. The duplicate items sit in a submenu, with IDs running up from kIdXBy5 by tag, and
 * duplicateTagOfId inverts that mapping.
 */
#include "winui/popup_menu1.h"

#include <string>

#include "core/forms/window_captions.h"
#include "platform/win32/wide_text.h"

namespace winui {
namespace {

bool appendItem(HMENU menu, const char* name, UINT_PTR id, UINT flags = MF_STRING) {
    const std::wstring caption =
        platform::win32::wideOf(core::captionOf(core::CaptionForm::Main, name).caption);
    return AppendMenuW(menu, flags, id, caption.c_str()) != 0;
}

}  // namespace

int duplicateTagOfId(int id) {
    // For example, ID kIdXBy5 + 2 gives tag 2 when that item exists; IDs below kIdXBy5 or past the
    // last item give -1.
    const int tag = id - kIdXBy5;
    return tag >= 0 && tag < static_cast<int>(core::kDuplicateItems.size()) ? tag : -1;
}

HMENU makePopupMenu1() {
    HMENU menu = CreatePopupMenu();
    HMENU duplicates = CreatePopupMenu();
    bool made = menu && duplicates;
    for (std::size_t tag = 0; made && tag < core::kDuplicateItems.size(); ++tag)
        made = appendItem(duplicates, core::kDuplicateItems[tag],
                          static_cast<UINT_PTR>(kIdXBy5) + tag);
    made = made && appendItem(menu, "DeleteFile1", kIdDeleteFile1) &&
           appendItem(menu, "RepainList1", kIdRepainList1);
    // The menu owns its submenu once it holds it.
    if (made && appendItem(menu, "DuplicateSelected1", reinterpret_cast<UINT_PTR>(duplicates),
                           MF_STRING | MF_POPUP))
        return menu;
    // On any failure both menus are destroyed here, since the menu has not yet taken ownership of
    // the submenu.
    if (duplicates) DestroyMenu(duplicates);
    if (menu) DestroyMenu(menu);
    return nullptr;
}

}  // namespace winui
