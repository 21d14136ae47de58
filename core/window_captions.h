#pragma once

// The captions and hints of the program's windows, by control, for every front end that draws
// them: the main window Form1 and the Disk Info dialog Form2. The Qt windows keep theirs in their
// Designer forms too, where Designer shows them; tests/ui/window_captions_test.cpp holds each form
// to this table, both ways, so the two never differ. What a window's code makes (the file list's
// menu, the status bar's panel) takes its caption from here.
#include <array>
#include <string_view>

namespace core {

enum class CaptionForm { Main, DiskInfo };

// A control's caption (its text, a group's title, or the window's title under the form's own
// name) and hint. '&' marks the letter of its Alt key, as Qt and Win32 both read it; nullptr
// where the control has no caption or no hint. The spellings are kept as they are: "Add File Top
// List", the hint "Stop " with its blank (see kept_texts.h).
struct ControlCaption {
    CaptionForm form;
    const char* control;  // the control's name (objectName)
    const char* caption;
    const char* hint;
    bool inForm = true;  // false: made by the window's code, not by its form
};

inline constexpr ControlCaption kControlCaptions[] = {
    {CaptionForm::Main, "Form1", "Fillforges", nullptr},  // the version follows at start
    {CaptionForm::Main, "LabelEffect1", "Fillforge\nFiles Of Exact Size", nullptr},
    {CaptionForm::Main, "Label2", "File Si&ze", nullptr},
    {CaptionForm::Main, "FlatSpeedButton3", nullptr, "Disk Free Size"},
    {CaptionForm::Main, "FlatGroupBox2", "&File Size In", nullptr},
    {CaptionForm::Main, "FlatRadioButton4", "&B", nullptr},
    {CaptionForm::Main, "FlatRadioButton1", "&Kb", nullptr},
    {CaptionForm::Main, "FlatRadioButton2", "&Mb", nullptr},
    {CaptionForm::Main, "FlatRadioButton3", "&Gb", nullptr},
    {CaptionForm::Main, "FlatGroupBox1", "File A&ttributes", nullptr},
    {CaptionForm::Main, "ArchiveCB", "&Archive", nullptr},
    {CaptionForm::Main, "ReadOnlyCB", "&Read Only", nullptr},
    {CaptionForm::Main, "HiddenCB", "&Hidden", nullptr},
    {CaptionForm::Main, "SystemCB", "S&ystem", nullptr},
    {CaptionForm::Main, "OverWriteCB", "&Over Write File", nullptr},
    {CaptionForm::Main, "FlatEdit1", "A", nullptr},  // the fill character it starts with
    {CaptionForm::Main, "Label3", "F&ill Char", nullptr},
    {CaptionForm::Main, "Label1", "File &Name", nullptr},
    {CaptionForm::Main, "Label4", "Count Bytes", nullptr},
    {CaptionForm::Main, "Label5", "0", nullptr},  // the byte counter before a run
    {CaptionForm::Main, "JvXPButton6", nullptr, "Help"},
    {CaptionForm::Main, "JvXPButton4", nullptr, "Clear All Files"},
    {CaptionForm::Main, "JvXPButton3", "&STOP", "Stop "},
    {CaptionForm::Main, "JvXPButton5", "&Create File", "Create File From File Name"},
    {CaptionForm::Main, "JvXPButton2", "Cr&eate File(s)", "Create Files From List"},
    {CaptionForm::Main, "JvXPButton1", "C&lose", "Close Application"},
    {CaptionForm::Main, "FlatSpeedButton1", nullptr, "Directory To Make File"},
    {CaptionForm::Main, "FlatSpeedButton2", nullptr, "Add File Top List"},
    {CaptionForm::Main, "StatusBar1Panel0", "Progress", nullptr, false},
    // PopupMenu1, the file list's menu, and its submenu "Duplicate Selected".
    {CaptionForm::Main, "DeleteFile1", "Delete File", nullptr, false},
    {CaptionForm::Main, "RepainList1", "Repaint List", nullptr, false},
    {CaptionForm::Main, "DuplicateSelected1", "Duplicate Selected", nullptr, false},
    {CaptionForm::Main, "XBy5", "X By 5", nullptr, false},
    {CaptionForm::Main, "XBy10", "X By 10", nullptr, false},
    {CaptionForm::Main, "XBy20", "X By 20", nullptr, false},
    {CaptionForm::Main, "XBy30", "X By 30", nullptr, false},
    {CaptionForm::Main, "XBy40", "X By 40", nullptr, false},
    {CaptionForm::Main, "XBy50", "X By 50", nullptr, false},
    {CaptionForm::DiskInfo, "Form2", "Disk Info", nullptr},
    {CaptionForm::DiskInfo, "FlatButton1", "&Ok", nullptr},
    {CaptionForm::DiskInfo, "FlatButton2", "&Cancel", nullptr},
};

// The headings of the file list ListView1's columns, left to right.
inline constexpr std::array<const char*, 4> kFileListColumns = {"File(s)", "File Size", "S",
                                                                "Attributes"};

// The menu items "X By 5" ... "X By 50", in the order of their tags (0 to 5).
inline constexpr std::array<const char*, 6> kDuplicateItems = {"XBy5",  "XBy10", "XBy20",
                                                               "XBy30", "XBy40", "XBy50"};

// The entry of control in form. A name the table lacks is a fault of the window that asks: it
// ends the program, naming the control.
const ControlCaption& captionOf(CaptionForm form, std::string_view control);

}  // namespace core
