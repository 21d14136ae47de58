#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/list/file_entry.h"

namespace core {

// A row's identity: it stays with its row while rows before it come and go, and is never given
// to another row.
using RowId = std::uint64_t;

// What a batch reads of the list: its rows, by index and by identity, and a redraw.
class BatchRows {
public:
    virtual ~BatchRows() = default;

    virtual RowId rowId(int index) const = 0;
    // The index the row has now, -1 when it is gone; hint is where it is likely to be.
    virtual int indexOfRow(RowId id, int hint) const = 0;

    virtual int rowCount() const = 0;
    virtual FileEntry row(int index) const = 0;
    // Redraws the rows, so a changed HighlightIndex shows.
    virtual void repaint() = 0;
};

// The file list's rows, which live in the window's list control, with what the list's commands
// change in them.
class FileListRows : public BatchRows {
public:
    // The index of the first row whose whole caption equals caption, case-insensitively; -1.
    virtual int findCaption(const std::string& caption) const = 0;
    virtual void appendRow(const FileEntry& entry) = 0;
    virtual void removeRow(int index) = 0;
    virtual void clear() = 0;
    // The selected rows' indexes, in ascending order.
    virtual std::vector<int> selectedRows() const = 0;
};

}  // namespace core
