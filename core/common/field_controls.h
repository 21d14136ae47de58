#pragma once

// The controls of the unit and attribute fields, by the names they have in every window, so that
// each window maps its radios to units and its check boxes to attribute bits from these tables
// alone.
#include <array>
#include <cstdint>

#include "core/common/size_unit.h"
#include "platform/file_attributes.h"

namespace core {

// A radio of the unit field and the unit it stands for.
struct UnitControl {
    SizeUnit unit;
    const char* name;
};
inline constexpr std::array<UnitControl, 4> kUnitControls = {{
    {SizeUnit::Bytes, "FlatRadioButton4"},  // "B"
    {SizeUnit::KiB, "FlatRadioButton1"},    // "Kb"
    {SizeUnit::MiB, "FlatRadioButton2"},    // "Mb"
    {SizeUnit::GiB, "FlatRadioButton3"},    // "Gb"
}};

// A check box of the attribute field and the bit it stands for.
struct AttributeControl {
    std::uint32_t bit;
    const char* name;
};
// One check box for each entry of platform::kAttributeLetters, in its order.
inline constexpr std::array<AttributeControl, platform::kAttributeLetters.size()>
    kAttributeControls = {{
        {platform::kAttributeArchive, "ArchiveCB"},
        {platform::kAttributeReadOnly, "ReadOnlyCB"},
        {platform::kAttributeHidden, "HiddenCB"},
        {platform::kAttributeSystem, "SystemCB"},
    }};

// An attribute added to platform::kAttributeLetters needs its check box here (and in the forms).
static_assert(
    [] {
        for (std::size_t i = 0; i < kAttributeControls.size(); ++i)
            if (kAttributeControls[i].name == nullptr ||
                kAttributeControls[i].bit != platform::kAttributeLetters[i].bit)
                return false;
        return true;
    }(),
    "every attribute of platform::kAttributeLetters has its check box, in the table's order");

}  // namespace core
