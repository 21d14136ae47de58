/*
 * Gives each control of the main window Form1 a Win32 control ID and lists the controls in the
 * order FormControls creates them. The entries in kForm1Controls match the enumerators one to one
 * and in the same order, so each control's ID is 100 plus its index in the table.
 */
#pragma once

#include <array>

#include "winui/form_controls.h"

namespace winui {

// The control IDs of the main window Form1, each named after its control.
enum Form1ControlId : int {
    // IDs run from 100 upward one by one, so kIdProgressBar1 is 131. Putting a new enumerator in
    // the middle moves every later ID by one. Form2's IDs start at 200, which leaves room for up
    // to 100 IDs here.
    kIdLabelEffect1 = 100,
    kIdLabel2,
    kIdFlatSpinEditInteger1,
    kIdFlatSpeedButton3,
    kIdFlatGroupBox2,
    // The four radio buttons must stay next to each other in kForm1Controls. FormControls gives
    // WS_GROUP and WS_TABSTOP only to a radio button that follows a control of another kind, so
    // these four form one arrow-key group with a single Tab stop.
    kIdFlatRadioButton4,
    kIdFlatRadioButton1,
    kIdFlatRadioButton2,
    kIdFlatRadioButton3,
    kIdFlatGroupBox1,
    kIdArchiveCB,
    kIdReadOnlyCB,
    kIdHiddenCB,
    kIdSystemCB,
    kIdOverWriteCB,
    kIdFlatEdit1,
    kIdLabel3,
    kIdLabel1,
    kIdLabel4,
    kIdLabel5,
    kIdJvXPButton6,
    kIdJvXPButton4,
    kIdJvXPButton3,
    kIdJvXPButton5,
    kIdJvXPButton2,
    kIdJvXPButton1,
    kIdFlatEdit2,
    kIdFlatSpeedButton1,
    kIdFlatSpeedButton2,
    kIdListView1,
    kIdStatusBar1,
    kIdProgressBar1,
};

// Form1's controls in their order of creation, which is the order Tab goes through them.
inline constexpr std::array<ControlEntry, 32> kForm1Controls{{
    {"LabelEffect1", ControlKind::Painted, kIdLabelEffect1},
    {"Label2", ControlKind::Label, kIdLabel2},
    {"FlatSpinEditInteger1", ControlKind::SpinEdit, kIdFlatSpinEditInteger1},
    {"FlatSpeedButton3", ControlKind::GlyphButton, kIdFlatSpeedButton3},
    {"FlatGroupBox2", ControlKind::GroupBox, kIdFlatGroupBox2},
    {"FlatRadioButton4", ControlKind::RadioButton, kIdFlatRadioButton4},
    {"FlatRadioButton1", ControlKind::RadioButton, kIdFlatRadioButton1},
    {"FlatRadioButton2", ControlKind::RadioButton, kIdFlatRadioButton2},
    {"FlatRadioButton3", ControlKind::RadioButton, kIdFlatRadioButton3},
    {"FlatGroupBox1", ControlKind::GroupBox, kIdFlatGroupBox1},
    {"ArchiveCB", ControlKind::CheckBox, kIdArchiveCB},
    {"ReadOnlyCB", ControlKind::CheckBox, kIdReadOnlyCB},
    {"HiddenCB", ControlKind::CheckBox, kIdHiddenCB},
    {"SystemCB", ControlKind::CheckBox, kIdSystemCB},
    {"OverWriteCB", ControlKind::CheckBox, kIdOverWriteCB},
    {"FlatEdit1", ControlKind::Edit, kIdFlatEdit1},
    {"Label3", ControlKind::Label, kIdLabel3},
    {"Label1", ControlKind::Label, kIdLabel1},
    {"Label4", ControlKind::Label, kIdLabel4},
    {"Label5", ControlKind::Label, kIdLabel5},
    {"JvXPButton6", ControlKind::GlyphButton, kIdJvXPButton6},
    {"JvXPButton4", ControlKind::GlyphButton, kIdJvXPButton4},
    {"JvXPButton3", ControlKind::DrawnButton, kIdJvXPButton3},
    {"JvXPButton5", ControlKind::Button, kIdJvXPButton5},
    {"JvXPButton2", ControlKind::Button, kIdJvXPButton2},
    {"JvXPButton1", ControlKind::Button, kIdJvXPButton1},
    {"FlatEdit2", ControlKind::Edit, kIdFlatEdit2},
    {"FlatSpeedButton1", ControlKind::GlyphButton, kIdFlatSpeedButton1},
    {"FlatSpeedButton2", ControlKind::GlyphButton, kIdFlatSpeedButton2},
    {"ListView1", ControlKind::ListView, kIdListView1},
    {"StatusBar1", ControlKind::StatusBar, kIdStatusBar1},
    {"ProgressBar1", ControlKind::ProgressBar, kIdProgressBar1},
}};

}  // namespace winui
