/*
 * Holds a fixed set of file rows, finds a row by its path regardless of letter case, and on
 * repaint hands the row that the shared state's HighlightIndex names to the rowMade callback.
 */
#include "cli/list_rows.h"

#include <algorithm>
#include <cctype>

namespace cli {

ListRows::ListRows(std::vector<core::FileEntry> rows, const core::AppState& state,
                   std::function<void(const core::FileEntry&)> rowMade,
                   std::function<void(int)> atRow)
    : m_rows(std::move(rows)),
      m_state(state),
      m_rowMade(std::move(rowMade)),
      m_atRow(std::move(atRow)) {}

// Answers the first row whose path matches caption byte for byte after std::tolower, so "A.TXT"
// finds "a.txt"; -1 when none matches.
int ListRows::findCaption(const std::string& caption) const {
    const auto sameLetter = [](unsigned char a, unsigned char b) {
        return std::tolower(a) == std::tolower(b);
    };
    for (int i = 0; i < rowCount(); ++i)
        if (std::ranges::equal(m_rows[i].path, caption, sameLetter)) return i;
    return -1;
}

void ListRows::repaint() {
    const int made = m_state.HighlightIndex;
    // An index out of range, such as -1, calls nothing.
    if (made >= 0 && made < rowCount()) m_rowMade(m_rows[made]);
}

}  // namespace cli
