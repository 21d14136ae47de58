#pragma once

#include <cstdint>
#include <vector>

#include "core/list/file_list_rows.h"

namespace core {

// The bytes "Create File(s)" is about to write: the sum of the checked rows' sizes. Rows without
// a usable size count 0; a sum beyond 64 bits is cut to the largest value.
std::int64_t checkedRowsBytes(const BatchRows& rows);

// The bytes a row stands for: 0 when it is unchecked or its size is unusable.
std::int64_t checkedRowBytes(const FileEntry& entry);

// The bytes of the rows of ids[from...] that are still in the list, checked, with a usable size;
// cut to the largest value as checkedRowsBytes is. hint is where ids[from] likely is.
std::int64_t checkedRowsBytesOf(const BatchRows& rows, const std::vector<RowId>& ids,
                                std::size_t from, int hint);

}  // namespace core
