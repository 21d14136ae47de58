#pragma once

#include <cstdint>

namespace core {

// The scale of a window's progress bar, whose range is an int in every toolkit (QProgressBar,
// msctls_progress32).

// The most steps the progress bar is given; longer runs are scaled down to it, so that block
// counts beyond an int still move the bar in proportion.
inline constexpr int kMaxBarSteps = 10000;

// The bar's maximum for a run of blocks: the count itself up to kMaxBarSteps, at least 1.
int barMaximumFor(std::int64_t blocks);

// The bar's value for a position out of blocks: in proportion, full only at the end, 0 for no
// blocks; a position beyond blocks counts as blocks.
int barValueFor(std::int64_t position, std::int64_t blocks);
// The first position past which the bar shows more than value out of blocks: the smallest one
// whose barValueFor is above value, or the largest int64 when none is. A run asks this once
// for every value the bar takes, instead of working out the value at every block.
std::int64_t firstPositionPast(int value, std::int64_t blocks);

}  // namespace core
