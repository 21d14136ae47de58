#pragma once

#include <windows.h>

#include "core/common/attribute_letters.h"
#include "core/common/size_unit.h"

namespace winui {

class FormControls;

// The main window's unit radios and attribute check boxes, found by the names of core's field
// tables: the unit and the attributes the fields say, and the fields set from a list row's.
class FieldControls {
public:
    explicit FieldControls(const FormControls& controls) : m_controls(controls) {}

    // The unit of the radio that is checked; GiB when none is.
    core::SizeUnit unit() const;
    void setUnit(core::SizeUnit unit);

    core::AttributeChoice attributes() const;
    // Checks the box of each attribute of choice and clears the others.
    void setAttributes(const core::AttributeChoice& choice);

private:
    const FormControls& m_controls;
};

}  // namespace winui
