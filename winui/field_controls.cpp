/*
 * Reads and writes the main window's unit radios and attribute check boxes by walking core's name
 * tables and looking each name up in the FormControls. The controls' check states are the only
 * store. unit() returns the unit of the first checked radio in table order. attributes() ORs
 * together the bit of every checked box.
 */
#include "winui/field_controls.h"

#include "core/common/field_controls.h"
#include "winui/form_controls.h"

namespace winui {
namespace {

bool isChecked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void setChecked(HWND button, bool checked) {
    SendMessageW(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace

core::SizeUnit FieldControls::unit() const {
    for (const core::UnitControl& each : core::kUnitControls)
        if (isChecked(m_controls.control(each.name))) return each.unit;
    // Reached when no radio in the table is checked.
    return core::SizeUnit::GiB;
}

// Every radio in the table is written: the one matching unit is checked and the rest are cleared.
// A unit not in the table leaves none checked, and unit() then reads GiB.
void FieldControls::setUnit(core::SizeUnit unit) {
    for (const core::UnitControl& each : core::kUnitControls)
        setChecked(m_controls.control(each.name), each.unit == unit);
}

core::AttributeChoice FieldControls::attributes() const {
    core::AttributeChoice choice;
    for (const core::AttributeControl& each : core::kAttributeControls)
        if (isChecked(m_controls.control(each.name))) choice.bits |= each.bit;
    return choice;
}

void FieldControls::setAttributes(const core::AttributeChoice& choice) {
    for (const core::AttributeControl& each : core::kAttributeControls)
        setChecked(m_controls.control(each.name), (choice.bits & each.bit) != 0);
}

}  // namespace winui
