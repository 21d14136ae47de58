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

// The unit of a stored letter: "B", "K" and "M" exactly, anything else is GiB.
SizeUnit unitOfLetter(const std::string& letter);

// amount x multiplier of unit in bytes, or nothing when the amount is negative or the product
// does not fit a signed 64-bit integer.
std::optional<std::int64_t> totalBytes(std::int64_t amount, SizeUnit unit);

}  // namespace core
