/*
 * Stands in for the file-list view in tests. Rows live in the public entries vector, which tests
 * may edit directly, and each row gets a RowId kept in a parallel vector. Every id lookup first
 * calls syncIds to bring that vector to the length of entries, so ids follow rows through
 * removeRow, while repaint only counts calls.
 */
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "core/list/file_list_rows.h"

namespace test_support {

// File-list rows in a vector, with a selection; captions compare case-insensitively (ASCII).
class VectorFileList : public core::FileListRows {
public:
    std::vector<core::FileEntry> entries;
    std::vector<int> selection;
    int repaints = 0;

    int rowCount() const override { return static_cast<int>(entries.size()); }
    core::RowId rowId(int index) const override {
        syncIds();
        return m_ids.at(static_cast<std::size_t>(index));
    }
    // The hint is ignored; the search is linear over all ids, giving -1 when none matches.
    int indexOfRow(core::RowId id, int /*hint*/) const override {
        syncIds();
        const auto found = std::find(m_ids.begin(), m_ids.end(), id);
        return found == m_ids.end() ? -1 : static_cast<int>(found - m_ids.begin());
    }
    core::FileEntry row(int index) const override { return entries.at(index); }
    int findCaption(const std::string& caption) const override {
        for (int i = 0; i < rowCount(); ++i)
            if (sameText(entries[i].path, caption)) return i;
        return -1;
    }
    void appendRow(const core::FileEntry& entry) override { entries.push_back(entry); }
    void removeRow(int index) override {
        syncIds();
        m_ids.erase(m_ids.begin() + index);
        entries.erase(entries.begin() + index);
        // Selection holds row indexes, so the removed one goes and later ones shift down:
        // selection {1, 3} after removing row 1 becomes {2}.
        selection.erase(std::remove(selection.begin(), selection.end(), index), selection.end());
        for (int& selected : selection)
            if (selected > index) --selected;
    }
    void clear() override {
        entries.clear();
        m_ids.clear();
        selection.clear();
    }
    std::vector<int> selectedRows() const override {
        std::vector<int> sorted = selection;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }
    void repaint() override { ++repaints; }

    std::vector<std::string> paths() const {
        std::vector<std::string> result;
        for (const core::FileEntry& entry : entries) result.push_back(entry.path);
        return result;
    }

private:
    // Rows a test put into entries directly get new identities at the end; rows it cut off the
    // end lose theirs.
    void syncIds() const {
        m_ids.resize(std::min(m_ids.size(), entries.size()));
        while (m_ids.size() < entries.size()) m_ids.push_back(m_nextId++);
    }

    mutable std::vector<core::RowId> m_ids;
    // Only grows, so an id is never handed out twice, not even after clear.
    mutable core::RowId m_nextId = 1;

    // Equal sizes are checked first, so std::equal never reads past b; taking unsigned char keeps
    // tolower's argument non-negative.
    static bool sameText(const std::string& a, const std::string& b) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
                   return std::tolower(x) == std::tolower(y);
               });
    }
};

}  // namespace test_support
