#pragma once

#include <windows.h>

#include <array>

#include "winui/form_controls.h"

namespace winui {

// The control IDs of the Disk Info dialog Form2. "Ok" and "Cancel" are IDOK and IDCANCEL, which
// Enter and Esc send, so the keys and the buttons end the dialog by the same command.
enum Form2ControlId : int {
    kIdFlatButton1 = IDOK,
    kIdFlatButton2 = IDCANCEL,
    kIdJvDriveList1 = 200,
    kIdFlatMemo1,
};

// Form2's controls in the order Tab goes through them: the drives, "Ok", "Cancel", the figures.
inline constexpr std::array<ControlEntry, 4> kForm2Controls{{
    {"JvDriveList1", ControlKind::DriveList, kIdJvDriveList1},
    {"FlatButton1", ControlKind::Button, kIdFlatButton1},
    {"FlatButton2", ControlKind::Button, kIdFlatButton2},
    {"FlatMemo1", ControlKind::Memo, kIdFlatMemo1},
}};

}  // namespace winui
