/*
 * Builds the row prefix of notices: text counts rows from 1, so index 1 reads "Row 2 (path)".
 */
#include "core/common/notice.h"

namespace core {

std::string rowSubject(int index, const std::string& path) {
    return "Row " + std::to_string(index + 1) + " (" + path + ")";
}

std::string textNamingRow(const Notice& notice) {
    if (notice.row < 0 || notice.textNamesRow) return notice.text;
    return rowSubject(notice.row, notice.path) + ": " + notice.text;
}

}  // namespace core
