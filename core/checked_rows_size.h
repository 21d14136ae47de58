#pragma once

#include <cstdint>

#include "core/file_list_rows.h"

namespace core {

// The bytes "Create File(s)" is about to write: the sum of the checked rows' sizes. Rows without
// a usable size count 0; a sum beyond 64 bits is cut to the largest value.
std::int64_t checkedRowsBytes(const FileListRows& rows);

}  // namespace core
