/*
 * Maps size units to multipliers, stored letters and names, and makes byte totals that refuse
 * negative amounts and overflow.
 */
#include "core/size_unit.h"

#include "platform/ascii_case.h"

namespace core {

std::int64_t multiplierOf(SizeUnit unit) {
    switch (unit) {
        case SizeUnit::Bytes:
            return 1;
        case SizeUnit::KiB:
            return 1024;
        case SizeUnit::MiB:
            return 1024 * 1024;
        case SizeUnit::GiB:
            break;
    }
    // GiB, and any value outside the four named cases, falls out of the switch to the GiB
    // multiplier.
    return 1024 * 1024 * 1024;
}

std::string letterOf(SizeUnit unit) {
    switch (unit) {
        case SizeUnit::Bytes:
            return "B";
        case SizeUnit::KiB:
            return "K";
        case SizeUnit::MiB:
            return "M";
        case SizeUnit::GiB:
            break;
    }
    return "G";
}

std::optional<SizeUnit> unitOfName(const std::string& name) {
    // Upper-casing first makes the match ignore case, so "mib" and "MiB" both give MiB.
    const std::string upper = platform::upperAscii(name);
    if (upper == "B") return SizeUnit::Bytes;
    if (upper == "K" || upper == "KB" || upper == "KIB") return SizeUnit::KiB;
    if (upper == "M" || upper == "MB" || upper == "MIB") return SizeUnit::MiB;
    if (upper == "G" || upper == "GB" || upper == "GIB") return SizeUnit::GiB;
    return std::nullopt;
}

std::optional<SizeUnit> unitOfLetter(const std::string& letter) {
    // An empty letter reads as GiB; any other text goes through unitOfName and may give nothing.
    if (letter.empty()) return SizeUnit::GiB;
    return unitOfName(letter);
}

std::optional<std::int64_t> totalBytes(std::int64_t amount, SizeUnit unit) {
    std::int64_t total = 0;
    // Example: 4 GiB is 4 × 1,073,741,824 = 4,294,967,296 bytes; 8,589,934,592 GiB or more
    // overflows and gives nothing.
    if (amount < 0 || __builtin_mul_overflow(amount, multiplierOf(unit), &total))
        return std::nullopt;
    return total;
}

}  // namespace core
