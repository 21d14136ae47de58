#pragma once

#include <cstddef>
#include <string>

#include "core/run/run_speed.h"

namespace core {

// The progress line of a run in at most width characters, for a terminal that would otherwise
// wrap it: the whole progressText where it fits, else the parts that matter most, in this order
// of giving way: the byte counts, then the speed, then the time left; the percentage always
// stays, cut to width only when even it does not fit.
std::string progressTextWithin(const RunSpeed& speed, std::size_t width);

}  // namespace core
