#include "core/list/checked_rows_size.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/vector_file_list.h"

namespace {

TEST(CheckedRowsBytes, SumsTheCheckedRowsThatHaveASize) {
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    const struct {
        std::vector<core::FileEntry> rows;
        std::int64_t bytes;
    } cases[] = {
        {{}, 0},
        {{{"/a", "3", "K", "", true}, {"/b", "5", "B", "", true}, {"/c", "1", "M", "", false}},
         3 * 1024 + 5},
        // Rows the batch reports and skips count nothing: "Q" names no unit; an empty unit is GiB.
        {{{"/a", "12x", "K", "", true}, {"/b", "-5", "B", "", true}, {"/c", "2", "Q", "", true}},
         0},
        {{{"/a", "2", "", "", true}, {"/b", "1", "k", "", true}}, (2LL << 30) + 1024},
        {{{"/a", "9223372036854775807", "B", "", true}, {"/b", "1", "B", "", true}}, kLargest},
        {{{"/a", "8589934592", "G", "", true}, {"/b", "1", "B", "", true}}, 1},
    };
    for (const auto& c : cases) {
        test_support::VectorFileList rows;
        rows.entries = c.rows;
        EXPECT_EQ(core::checkedRowsBytes(rows), c.bytes) << c.rows.size() << " rows";
    }
}

}  // namespace
