/*
 * Sums the byte sizes of the checked rows, skipping any whose amount or unit yields no total.
 */
#include "core/checked_rows_size.h"

#include <limits>
#include <optional>

#include "core/amount_text.h"
#include "core/size_unit.h"

namespace core {

std::int64_t checkedRowsBytes(const FileListRows& rows) {
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    std::int64_t sum = 0;
    for (int i = 0; i < rows.rowCount(); ++i) {
        const FileEntry entry = rows.row(i);
        if (!entry.checked) continue;
        const std::optional<std::int64_t> amount = parseAmount(entry.amountText);
        if (!amount) continue;
        const std::optional<std::int64_t> total =
            totalBytes(*amount, unitOfLetter(entry.unitLetter));
        if (!total) continue;
        // Compares against the room left instead of adding first, so a sum that would pass the
        // largest value stops at it.
        sum = *total > kLargest - sum ? kLargest : sum + *total;
    }
    return sum;
}

}  // namespace core
