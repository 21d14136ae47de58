#pragma once

#include <windows.h>

#include <vector>

#include "core/list/file_list_rows.h"

namespace winui {

// The file list's rows as they live in the report-view SysListView32 ListView1: the caption in
// column 0 with the row's check box, then the amount, the unit letter and the attribute letters.
// A row's identity is its item's lParam, given when the row is made.
class ListViewRows : public core::FileListRows {
public:
    explicit ListViewRows(HWND view) : m_view(view) {}

    int rowCount() const override;
    core::RowId rowId(int index) const override;
    int indexOfRow(core::RowId id, int hint) const override;
    core::FileEntry row(int index) const override;
    int findCaption(const std::string& caption) const override;
    void appendRow(const core::FileEntry& entry) override;
    void removeRow(int index) override;
    void clear() override;
    std::vector<int> selectedRows() const override;
    // Marks the list to be drawn again. Windows draws it when the window next paints, so a
    // batch moving the highlight after each small file draws the list once per paint, not once
    // per file.
    void repaint() override;

    // Replaces every row at once (at start, so the list is drawn once, when it is full).
    void setRows(const std::vector<core::FileEntry>& entries);
    std::vector<core::FileEntry> rows() const;

private:
    std::wstring textOf(int index, int column) const;

    HWND m_view;
    core::RowId m_nextId = 1;
};

}  // namespace winui
