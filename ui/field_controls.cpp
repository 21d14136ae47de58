/*
 * Looks up each control named in core's unit and attribute tables once, keeping the table value
 * and widget pointer in pairs. The getters and setters then walk those pairs in table order, so
 * the widgets must outlive this object.
 */
#include "ui/field_controls.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QWidget>

#include "core/common/field_controls.h"

namespace gui {
namespace {

template <typename Control>
Control* controlNamed(const QWidget& window, const char* name) {
    // findChild searches all descendants and matches the type too, so a control of another class
    // with this name counts as missing.
    Control* const control = window.findChild<Control*>(QString::fromLatin1(name));
    if (control == nullptr)
        qFatal("The window has no %s named %s", Control::staticMetaObject.className(), name);
    return control;
}

}  // namespace

FieldControls::FieldControls(const QWidget& window) {
    for (const core::UnitControl& each : core::kUnitControls)
        m_units.emplace_back(each.unit, controlNamed<QRadioButton>(window, each.name));
    for (const core::AttributeControl& each : core::kAttributeControls)
        m_attributes.emplace_back(each.bit, controlNamed<QCheckBox>(window, each.name));
}

core::SizeUnit FieldControls::unit() const {
    // The first checked radio in table order wins if more than one is checked.
    for (const auto& [unit, radio] : m_units)
        if (radio->isChecked()) return unit;
    return core::SizeUnit::GiB;
}

void FieldControls::setUnit(core::SizeUnit unit) {
    // A unit with no radio in the table leaves the form unchanged.
    for (const auto& [each, radio] : m_units)
        if (each == unit) radio->setChecked(true);
}

core::AttributeChoice FieldControls::attributes() const {
    core::AttributeChoice choice;
    for (const auto& [bit, box] : m_attributes)
        if (box->isChecked()) choice.bits |= bit;
    return choice;
}

void FieldControls::setAttributes(const core::AttributeChoice& choice) {
    for (const auto& [bit, box] : m_attributes) box->setChecked((choice.bits & bit) != 0);
}

}  // namespace gui
