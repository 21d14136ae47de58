/*
 * Sums the byte sizes of checked rows, stopping at the largest 64-bit value. checkedRowBytes
 * converts one row through parseAmount, unitOfLetter and totalBytes, giving 0 at any failed step.
 * The two sums walk either all rows or a list of row identities.
 */
#include "core/list/checked_rows_size.h"

#include <limits>
#include <optional>

#include "core/common/amount_text.h"
#include "core/common/size_unit.h"

namespace core {

namespace {

constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();

std::int64_t cutSum(std::int64_t sum, std::int64_t more) {
    // The remaining room is tested before adding, so a sum of max - 5 plus 10 gives max rather
    // than wrapping.
    return more > kLargest - sum ? kLargest : sum + more;
}

}  // namespace

std::int64_t checkedRowBytes(const FileEntry& entry) {
    if (!entry.checked) return 0;
    const std::optional<std::int64_t> amount = parseAmount(entry.amountText);
    if (!amount) return 0;
    const std::optional<SizeUnit> unit = unitOfLetter(entry.unitLetter);
    if (!unit) return 0;  // refused when the batch reaches it
    // A size whose byte count totalBytes cannot give also counts 0.
    return totalBytes(*amount, *unit).value_or(0);
}

std::int64_t checkedRowsBytes(const BatchRows& rows) {
    std::int64_t sum = 0;
    for (int i = 0; i < rows.rowCount(); ++i) sum = cutSum(sum, checkedRowBytes(rows.row(i)));
    return sum;
}

std::int64_t checkedRowsBytesOf(const BatchRows& rows, const std::vector<RowId>& ids,
                                std::size_t from, int hint) {
    std::int64_t sum = 0;
    for (std::size_t k = from; k < ids.size(); ++k) {
        const int index = rows.indexOfRow(ids[k], hint);
        // A row deleted since ids was taken is skipped, and hint is left where it was.
        if (index < 0) continue;
        sum = cutSum(sum, checkedRowBytes(rows.row(index)));
        // Since rows keep their order, the next identity is looked for just after the row found.
        hint = index + 1;  // rows keep their order
    }
    return sum;
}

}  // namespace core
