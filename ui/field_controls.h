#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/common/attribute_letters.h"
#include "core/common/size_unit.h"

class QCheckBox;
class QRadioButton;
class QWidget;

namespace gui {

// A window's unit radios and attribute check boxes, found by the names of core's field tables:
// the unit and the attributes the fields say, and the fields set from a list row's.
class FieldControls {
public:
    // Finds every control of the tables among window's children; a form that lacks one, or
    // holds it as another kind of control, ends the program with the control's name.
    explicit FieldControls(const QWidget& window);

    // The unit of the radio that is checked; GiB when none is.
    core::SizeUnit unit() const;
    void setUnit(core::SizeUnit unit);

    core::AttributeChoice attributes() const;
    // Checks the box of each attribute of choice and clears the others.
    void setAttributes(const core::AttributeChoice& choice);

private:
    std::vector<std::pair<core::SizeUnit, QRadioButton*>> m_units;
    std::vector<std::pair<std::uint32_t, QCheckBox*>> m_attributes;
};

}  // namespace gui
