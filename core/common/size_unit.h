#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace core {

// The unit of an amount; a list row stores it as one letter.
enum class SizeUnit { Bytes, KiB, MiB, GiB };

// The multiplier of a unit: 1, 1,024, 1,048,576 or 1,073,741,824.
std::int64_t multiplierOf(SizeUnit unit);

// The letter a list row stores: "B", "K", "M" or "G".
std::string letterOf(SizeUnit unit);

// The unit a unit's name stands for, in any case: B; K, KB, KiB; M, MB, MiB; G, GB, GiB (all
// 1,024-based). Nothing for any other text, the empty one included.
std::optional<SizeUnit> unitOfName(const std::string& name);

// The unit of a list row's unit text: a unit's name as unitOfName reads it, and the empty text
// GiB, as lists have always read it. Nothing for any other text: a typo is never taken for GiB.
std::optional<SizeUnit> unitOfLetter(const std::string& letter);

// The texts unitOfLetter takes, for a message that refuses another.
inline constexpr const char* kUnitNamesText = "B, K, M or G (or KB, KiB, MB, MiB, GB, GiB)";

// amount x multiplier of unit in bytes, or nothing when the amount is negative or the product
// does not fit a signed 64-bit integer.
std::optional<std::int64_t> totalBytes(std::int64_t amount, SizeUnit unit);

}  // namespace core
