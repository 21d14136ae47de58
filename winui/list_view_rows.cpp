// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include "winui/list_view_rows.h"

#include <string>

#include "core/common/name_characters.h"
#include "platform/win32/wide_text.h"

namespace winui {
namespace {

enum Column { Caption = 0, Amount = 1, Unit = 2, Attributes = 3 };

}  // namespace

int ListViewRows::rowCount() const { return ListView_GetItemCount(m_view); }

core::RowId ListViewRows::rowId(int index) const {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    if (index < 0 || !ListView_GetItem(m_view, &item)) return 0;
    return static_cast<core::RowId>(item.lParam);
}

int ListViewRows::indexOfRow(core::RowId id, int hint) const {
    // Rows move only when rows before them go, so look where it was and just above first.
    for (const int at : {hint, hint - 1})
        if (at >= 0 && at < rowCount() && rowId(at) == id) return at;
    LVFINDINFOW find{};
    find.flags = LVFI_PARAM;
    find.lParam = static_cast<LPARAM>(id);
    return ListView_FindItem(m_view, -1, &find);
}

std::wstring ListViewRows::textOf(int index, int column) const {
    // LVM_GETITEMTEXT answers how much it copied; a caption longer than the buffer fills it.
    std::wstring text(MAX_PATH, L'\0');
    for (;;) {
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = text.data();
        item.cchTextMax = static_cast<int>(text.size());
        const auto copied = static_cast<std::size_t>(SendMessageW(
            m_view, LVM_GETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
        if (copied + 1 < text.size()) {
            text.resize(copied);
            return text;
        }
        text.assign(text.size() * 2, L'\0');
    }
}

core::FileEntry ListViewRows::row(int index) const {
    if (index < 0 || index >= rowCount()) return {};
    using platform::win32::utf8Of;
    return core::FileEntry{utf8Of(textOf(index, Caption)), utf8Of(textOf(index, Amount)),
                           utf8Of(textOf(index, Unit)), utf8Of(textOf(index, Attributes)),
                           ListView_GetCheckState(m_view, index) != 0};
}

int ListViewRows::findCaption(const std::string& caption) const {
    // Whole caption, case-insensitive, first match from the top.
    const std::wstring wanted = platform::win32::wideOf(caption);
    for (int i = 0; i < rowCount(); ++i) {
        const std::wstring text = textOf(i, Caption);
        if (CompareStringOrdinal(text.c_str(), static_cast<int>(text.size()), wanted.c_str(),
                                 static_cast<int>(wanted.size()), TRUE) == CSTR_EQUAL)
            return i;
    }
    return -1;
}

void ListViewRows::appendRow(const core::FileEntry& entry) {
    // A caption holds what typing a name leaves of it, however the list file spelt it: a row
    // must not make a file whose name has a tab or a line break in it.
    std::wstring texts[] = {platform::win32::wideOf(core::withoutControlCharacters(entry.path)),
                            platform::win32::wideOf(entry.amountText),
                            platform::win32::wideOf(entry.unitLetter),
                            platform::win32::wideOf(entry.attributeLetters)};
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = rowCount();
    item.pszText = texts[Caption].data();
    item.lParam = static_cast<LPARAM>(m_nextId++);
    const int index = ListView_InsertItem(m_view, &item);
    if (index < 0) return;
    for (int column = Amount; column <= Attributes; ++column)
        ListView_SetItemText(m_view, index, column, texts[column].data());
    ListView_SetCheckState(m_view, index, entry.checked);
}

void ListViewRows::removeRow(int index) { ListView_DeleteItem(m_view, index); }

void ListViewRows::clear() { ListView_DeleteAllItems(m_view); }

std::vector<int> ListViewRows::selectedRows() const {
    std::vector<int> selected;
    for (int i = ListView_GetNextItem(m_view, -1, LVNI_SELECTED); i >= 0;
         i = ListView_GetNextItem(m_view, i, LVNI_SELECTED))
        selected.push_back(i);
    return selected;
}

void ListViewRows::repaint() { InvalidateRect(m_view, nullptr, FALSE); }

void ListViewRows::setRows(const std::vector<core::FileEntry>& entries) {
    SendMessageW(m_view, WM_SETREDRAW, FALSE, 0);
    clear();
    ListView_SetItemCount(m_view, static_cast<int>(entries.size()));
    for (const core::FileEntry& entry : entries) appendRow(entry);
    SendMessageW(m_view, WM_SETREDRAW, TRUE, 0);
    repaint();
}

std::vector<core::FileEntry> ListViewRows::rows() const {
    std::vector<core::FileEntry> entries;
    entries.reserve(static_cast<std::size_t>(rowCount()));
    for (int i = 0; i < rowCount(); ++i) entries.push_back(row(i));
    return entries;
}

}  // namespace winui
