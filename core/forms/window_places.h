#pragma once

// Where the controls of the program's windows lie, for every front end that places them: each
// control's place and size within the control it lies in, in logical pixels (a pixel at 96 DPI),
// as the Qt windows' Designer forms have them. tests/ui/window_places_test.cpp holds each form to
// this table, both ways, so that a window drawn from it matches the Qt one.
#include "core/forms/window_captions.h"

namespace core {

struct ControlPlace {
    CaptionForm form;
    const char* control;  // the control's name (objectName)
    const char* parent;   // the control it lies in; nullptr for the window itself
    int left;
    int top;
    int width;
    int height;
};

// ProgressBar1's place is where the form keeps it; at start it moves into StatusBar1's panel 1.
inline constexpr ControlPlace kControlPlaces[] = {
    {CaptionForm::Main, "Form1", nullptr, 0, 0, 747, 484},
    {CaptionForm::Main, "Panel1", "Form1", 0, 0, 747, 85},
    {CaptionForm::Main, "Image1", "Panel1", 0, 0, 747, 85},
    {CaptionForm::Main, "Image2", "Panel1", 0, 0, 138, 86},
    {CaptionForm::Main, "LabelEffect1", "Panel1", 199, 0, 430, 85},
    {CaptionForm::Main, "Panel2", "Form1", 0, 85, 747, 178},
    {CaptionForm::Main, "Label2", "Panel2", 3, 14, 70, 21},
    {CaptionForm::Main, "FlatSpinEditInteger1", "Panel2", 73, 16, 158, 26},
    {CaptionForm::Main, "FlatSpeedButton3", "Panel2", 233, 16, 27, 26},
    {CaptionForm::Main, "FlatGroupBox2", "Panel2", 315, 3, 157, 98},
    {CaptionForm::Main, "FlatRadioButton4", "FlatGroupBox2", 12, 21, 60, 24},
    {CaptionForm::Main, "FlatRadioButton1", "FlatGroupBox2", 93, 21, 60, 24},
    {CaptionForm::Main, "FlatRadioButton2", "FlatGroupBox2", 12, 63, 60, 24},
    {CaptionForm::Main, "FlatRadioButton3", "FlatGroupBox2", 94, 63, 60, 24},
    {CaptionForm::Main, "FlatGroupBox1", "Panel2", 483, 3, 255, 98},
    {CaptionForm::Main, "ArchiveCB", "FlatGroupBox1", 14, 31, 104, 24},
    {CaptionForm::Main, "ReadOnlyCB", "FlatGroupBox1", 123, 33, 128, 24},
    {CaptionForm::Main, "HiddenCB", "FlatGroupBox1", 14, 64, 104, 24},
    {CaptionForm::Main, "SystemCB", "FlatGroupBox1", 124, 64, 127, 24},
    {CaptionForm::Main, "OverWriteCB", "Panel2", 10, 71, 151, 22},
    {CaptionForm::Main, "FlatEdit1", "Panel2", 183, 72, 22, 25},
    {CaptionForm::Main, "Label3", "Panel2", 214, 73, 80, 21},
    {CaptionForm::Main, "Label1", "Panel2", 10, 119, 88, 21},
    {CaptionForm::Main, "Label4", "Panel2", 101, 119, 104, 21},
    {CaptionForm::Main, "Label5", "Panel2", 208, 119, 122, 21},
    {CaptionForm::Main, "JvXPButton6", "Panel2", 331, 116, 30, 28},
    {CaptionForm::Main, "JvXPButton4", "Panel2", 365, 116, 30, 28},
    {CaptionForm::Main, "JvXPButton3", "Panel2", 400, 116, 73, 28},
    {CaptionForm::Main, "JvXPButton5", "Panel2", 479, 116, 86, 28},
    {CaptionForm::Main, "JvXPButton2", "Panel2", 571, 116, 101, 28},
    {CaptionForm::Main, "JvXPButton1", "Panel2", 676, 116, 64, 28},
    {CaptionForm::Main, "FlatEdit2", "Panel2", 7, 146, 674, 25},
    {CaptionForm::Main, "FlatSpeedButton1", "Panel2", 684, 145, 26, 26},
    {CaptionForm::Main, "FlatSpeedButton2", "Panel2", 718, 144, 27, 26},
    {CaptionForm::Main, "ListView1", "Form1", 0, 263, 747, 202},
    {CaptionForm::Main, "StatusBar1", "Form1", 0, 465, 747, 19},
    {CaptionForm::Main, "ProgressBar1", "Form1", 560, 300, 150, 17},
    {CaptionForm::DiskInfo, "Form2", nullptr, 0, 0, 223, 315},
    {CaptionForm::DiskInfo, "FlatMemo1", "Form2", 4, 0, 216, 155},
    {CaptionForm::DiskInfo, "JvDriveList1", "Form2", 4, 157, 217, 127},
    {CaptionForm::DiskInfo, "FlatButton1", "Form2", 24, 288, 65, 25},
    {CaptionForm::DiskInfo, "FlatButton2", "Form2", 144, 288, 65, 25},
};

}  // namespace core
