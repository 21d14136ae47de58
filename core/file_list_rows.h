#pragma once

#include <string>
#include <vector>

#include "core/file_entry.h"

namespace core {

// The file list's rows, which live in the window's list control; read by index.
class FileListRows {
public:
    virtual ~FileListRows() = default;

    virtual int rowCount() const = 0;
    virtual FileEntry row(int index) const = 0;
    // The index of the first row whose whole caption equals caption, case-insensitively; -1.
    virtual int findCaption(const std::string& caption) const = 0;
    virtual void appendRow(const FileEntry& entry) = 0;
    virtual void removeRow(int index) = 0;
    virtual void clear() = 0;
    // The selected rows' indexes, in ascending order.
    virtual std::vector<int> selectedRows() const = 0;
    // Redraws the rows, so a changed HighlightIndex shows.
    virtual void repaint() = 0;
};

}  // namespace core
