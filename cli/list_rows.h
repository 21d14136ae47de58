#pragma once

#include <functional>
#include <vector>

#include "core/app_state.h"
#include "core/file_list_rows.h"

namespace cli {

// A loaded list's rows for the batch. The batch repaints the list with HighlightIndex on the row
// it has just made; that is told to rowMade. The row the batch is at is told to atRow.
class ListRows : public core::FileListRows {
public:
    ListRows(std::vector<core::FileEntry> rows, const core::AppState& state,
             std::function<void(const core::FileEntry&)> rowMade, std::function<void(int)> atRow);

    int rowCount() const override { return static_cast<int>(m_rows.size()); }
    // Nothing changes the rows during a terminal's batch: a row's index is its identity.
    core::RowId rowId(int index) const override { return static_cast<core::RowId>(index); }
    int indexOfRow(core::RowId id, int /*hint*/) const override {
        return id < m_rows.size() ? static_cast<int>(id) : -1;
    }
    core::FileEntry row(int index) const override { return m_rows.at(index); }
    int findCaption(const std::string& caption) const override;
    void appendRow(const core::FileEntry& entry) override { m_rows.push_back(entry); }
    void removeRow(int index) override { m_rows.erase(m_rows.begin() + index); }
    void clear() override { m_rows.clear(); }
    std::vector<int> selectedRows() const override { return {}; }
    void repaint() override;
    void batchAtRow(int index) override { m_atRow(index); }

private:
    std::vector<core::FileEntry> m_rows;
    const core::AppState& m_state;
    std::function<void(const core::FileEntry&)> m_rowMade;
    std::function<void(int)> m_atRow;
};

}  // namespace cli
