#pragma once

#include <utility>
#include <vector>

#include "core/list/file_list_rows.h"

namespace cli {

// A loaded list's rows for the batch; a terminal has nothing to repaint.
class ListRows : public core::BatchRows {
public:
    explicit ListRows(std::vector<core::FileEntry> rows) : m_rows(std::move(rows)) {}

    int rowCount() const override { return static_cast<int>(m_rows.size()); }
    // Nothing changes the rows during a terminal's batch: a row's index is its identity.
    core::RowId rowId(int index) const override { return static_cast<core::RowId>(index); }
    int indexOfRow(core::RowId id, int /*hint*/) const override {
        return id < m_rows.size() ? static_cast<int>(id) : -1;
    }
    core::FileEntry row(int index) const override { return m_rows.at(index); }
    void repaint() override {}

private:
    std::vector<core::FileEntry> m_rows;
};

}  // namespace cli
