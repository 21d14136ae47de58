#pragma once

// The controls the window tests reach, by their objectName (the program's own component names,
// kept as they are) under a name that says what each one is.
namespace ui_test {

inline constexpr char kCloseButton[] = "JvXPButton1";              // "Close"
inline constexpr char kCreateFilesButton[] = "JvXPButton2";        // "Create File(s)"
inline constexpr char kStopButton[] = "JvXPButton3";               // "STOP"
inline constexpr char kClearAllFilesButton[] = "JvXPButton4";      // "Clear All Files"
inline constexpr char kCreateFileButton[] = "JvXPButton5";         // "Create File"
inline constexpr char kHelpButton[] = "JvXPButton6";               // "Help" (F1)
inline constexpr char kFolderButton[] = "FlatSpeedButton1";        // "Directory To Make File"
inline constexpr char kAddToListButton[] = "FlatSpeedButton2";     // "Add File Top List"
inline constexpr char kDiskFreeSizeButton[] = "FlatSpeedButton3";  // "Disk Free Size"
inline constexpr char kFileSizeField[] = "FlatSpinEditInteger1";   // "File Size"
inline constexpr char kFillCharField[] = "FlatEdit1";              // "Fill Char"
inline constexpr char kFileNameField[] = "FlatEdit2";              // "File Name"
inline constexpr char kBytesUnit[] = "FlatRadioButton4";           // "B"
inline constexpr char kKbUnit[] = "FlatRadioButton1";              // "Kb"
inline constexpr char kMbUnit[] = "FlatRadioButton2";              // "Mb"
inline constexpr char kGbUnit[] = "FlatRadioButton3";              // "Gb"
inline constexpr char kAttributesGroup[] = "FlatGroupBox1";        // "File Attributes"
inline constexpr char kUnitGroup[] = "FlatGroupBox2";              // "File Size In"
inline constexpr char kArchiveBox[] = "ArchiveCB";                 // "Archive"
inline constexpr char kReadOnlyBox[] = "ReadOnlyCB";               // "Read Only"
inline constexpr char kHiddenBox[] = "HiddenCB";                   // "Hidden"
inline constexpr char kSystemBox[] = "SystemCB";                   // "System"
inline constexpr char kOverWriteBox[] = "OverWriteCB";             // "Over Write File"
inline constexpr char kFileNameLabel[] = "Label1";                 // "File Name"
inline constexpr char kFileSizeLabel[] = "Label2";                 // "File Size"
inline constexpr char kFillCharLabel[] = "Label3";                 // "Fill Char"
inline constexpr char kCountBytesLabel[] = "Label4";               // "Count Bytes"
inline constexpr char kCounterLabel[] = "Label5";          // the byte counter beside "Count Bytes"
inline constexpr char kInputPanel[] = "Panel1";            // the panel that holds the fields
inline constexpr char kMountPanel[] = "Panel2";            // the gradient behind the banner
inline constexpr char kLogoImage[] = "Image2";             // the logo
inline constexpr char kBanner[] = "LabelEffect1";          // "Fillforge Files Of Exact Size"
inline constexpr char kFileList[] = "ListView1";           // the file list
inline constexpr char kListMenu[] = "PopupMenu1";          // the file list's right-button menu
inline constexpr char kDeleteFileItem[] = "DeleteFile1";   // "Delete File"
inline constexpr char kRepaintListItem[] = "RepainList1";  // "Repaint List"
inline constexpr char kCopiesBy5Item[] = "XBy5";           // "X By 5"
inline constexpr char kCopiesBy10Item[] = "XBy10";         // "X By 10"
inline constexpr char kCopiesBy20Item[] = "XBy20";         // "X By 20"
inline constexpr char kCopiesBy30Item[] = "XBy30";         // "X By 30"
inline constexpr char kCopiesBy40Item[] = "XBy40";         // "X By 40"
inline constexpr char kCopiesBy50Item[] = "XBy50";         // "X By 50"
inline constexpr char kStatusBar[] = "StatusBar1";         // the status bar
inline constexpr char kStatusPanel0[] = "StatusBar1Panel0";  // status panel 0, "Progress"
inline constexpr char kStatusNote[] = "StatusBar1Note";      // the note at the status bar's right
inline constexpr char kStatusPanel1[] =
    "StatusBar1Panel1";                                 // status panel 1, under the progress bar
inline constexpr char kProgressBar[] = "ProgressBar1";  // the progress bar

// The Disk Info dialog.
inline constexpr char kDiskFiguresMemo[] = "FlatMemo1";   // the drive's figures
inline constexpr char kDriveList[] = "JvDriveList1";      // the drive list
inline constexpr char kDiskInfoOk[] = "FlatButton1";      // "Ok"
inline constexpr char kDiskInfoCancel[] = "FlatButton2";  // "Cancel"

}  // namespace ui_test
