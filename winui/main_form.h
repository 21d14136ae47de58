#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/common/app_state.h"
#include "core/common/user_messages.h"
#include "core/list/list_session.h"
#include "core/run/command_context.h"
#include "core/run/run_control.h"
#include "diskinfo/disk_probe.h"
#include "winui/field_controls.h"
#include "winui/folder_picker.h"
#include "winui/form_controls.h"
#include "winui/gradient_panel.h"
#include "winui/help_opener.h"
#include "winui/list_view_rows.h"
#include "winui/size_field.h"
#include "winui/status_bar.h"
#include "winui/window_front_end.h"

namespace winui {

class TForm2;

// What the window starts from; each part left empty is the running program's own.
struct FormStart {
    std::string programPath;   // the list lives beside it (fillforge.ini); empty: this program
    std::string configFolder;  // the list's folder where the program's is not the user's own;
                               // empty: %LOCALAPPDATA%\fillforge, as fillforge-cli has it
    std::unique_ptr<core::UserMessages> messages;  // null: the system's message boxes
    int dpi = 0;                                   // the DPI it is laid out at; 0: the screen's
};

// The main window Form1 of fillforge.exe: its frame, title, controls and handlers. The window
// belongs to this object, which destroys it when it goes.
class TForm1 {
public:
    // Makes the window, hidden, centred on the primary monitor's work area, with the file list
    // read (a notice about it shown through messages()). Its client area is the Qt window's
    // 747 x 484 logical pixels, scaled by the screen's DPI. Empty when Windows refuses to make it.
    static std::unique_ptr<TForm1> create(HINSTANCE instance, FormStart start = {});
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND handle() const { return m_window; }
    // The named control of the window (its name in core's tables), or null.
    HWND control(const char* name) const;
    // The state the handlers share (HighlightIndex, StopRequested, ...).
    core::AppState& state() { return m_state; }
    // Where the commands' messages and questions go: the system's message boxes, or what a
    // test put in their place.
    core::UserMessages& messages() { return *m_messages; }
    void setMessages(std::unique_ptr<core::UserMessages> messages) {
        m_messages = std::move(messages);
    }
    // The drive probe of the commands and the Disk Info dialog.
    diskinfo::DiskProbe& probe() { return m_probe; }
    // The count of running commands, a Close held until they return, STOP then Close.
    core::RunControl& runControl() { return m_runControl; }
    // What a creation command works with: the system's files, the drive probe, the messages, the
    // window as its front end and the shared state; the system gets large writes.
    core::CommandContext& commandContext() { return *m_commandContext; }
    // The window as the runs' progress display and running state.
    WindowFrontEnd& frontEnd() { return *m_frontEnd; }
    // Runs a creation command (Create File, Create File(s)) in its click handler: counted as
    // running, its bytes followed by the figures note, and a close held meanwhile done after.
    void runCommand(std::int64_t runBytes,
                    const std::function<void(core::CommandContext&)>& command);
    // What asks for the folder of "Directory To Make File" and what opens help: the system's
    // dialogs and viewers, or what a test put in their place.
    void setFolderPicker(FolderPicker picker) { m_folderPicker = std::move(picker); }
    void setHelpOpener(HelpOpener opener) { m_helpOpener = std::move(opener); }
    // The size field FlatSpinEditInteger1 and its up-down.
    SizeField& sizeField() { return *m_sizeField; }
    // The unit radios and attribute check boxes.
    FieldControls fields() const { return FieldControls(*m_controls); }
    // The file list's rows, which live in ListView1.
    ListViewRows& rows() { return *m_rows; }
    // Saves the file list as the window closes (core::saveListAtClose says where, and whether it
    // may), telling the user of a list saved elsewhere. False when it could not be saved: the
    // user was told, and the window stays open so that nothing is lost.
    bool saveListAtClose();
    // Saves a list changed since it was read or last saved, before a run begins, so that rows
    // typed in are not lost with a run that never ends. A note about where they went is told at
    // close.
    void saveChangedListBeforeRun();
    // The Disk Info dialog, which this window owns; null when Windows refused to make it.
    TForm2* diskInfoForm() { return m_diskInfoForm.get(); }
    // The window's pixels per logical inch, which its places and fonts are scaled by.
    int dpi() const { return m_dpi; }
    // The window moved to a monitor of another DPI (WM_DPICHANGED): its frame at suggested,
    // everything in it laid out again at dpi, and the Disk Info dialog too.
    void dpiChanged(int dpi, const RECT& suggested);

    // The client area's size at 96 DPI, in logical pixels.
    static constexpr int kClientWidth = 747;
    static constexpr int kClientHeight = 484;

    // The handlers, by the control that calls them (main_form.cpp's kCommandRoutes is the one
    // table of control, notification and handler). Each group lives in a file of its own:
    // main_form_commands.cpp, the run and the window's small commands:
    void JvXPButton5Click();            // "Create File"
    void JvXPButton3Click();            // "STOP"
    void JvXPButton1Click();            // "Close"
    void FlatSpeedButton1Click();       // "Directory To Make File"
    void JvXPButton6Click();            // "Help", F1
    void FlatSpinEditInteger1Change();  // the size field's text changed
    // Close and the close box (WM_CLOSE): the window goes now, or, while a command runs, when it
    // returns (the status bar says so meanwhile).
    void closeWindow();
    // The session is about to end (WM_QUERYENDSESSION): a run is stopped as STOP does; ends, once
    // it really ends (WM_ENDSESSION): then the window closes too.
    void sessionEnding(bool ends);
    // main_form_list.cpp, the file list and its menu:
    void FlatSpeedButton2Click();  // "Add File Top List"
    void JvXPButton4Click();       // "Clear All Files"
    void JvXPButton2Click();       // "Create File(s)"
    void DeleteFile1Click();       // "Delete File"
    void RepainList1Click();       // "Repaint List"
    void XBy5Click(int tag);       // "X By 5" ... "X By 50" (tag: 0 to 5, the item's place)
    void ListView1Click();         // a click on a row, or a row made current by the keyboard
    // PopupMenu1 at a point of the screen; at the focused row for the keyboard's (-1, -1).
    void ListView1ContextPopup(POINT screen);
    // A WM_COMMAND of PopupMenu1's item id: its handler. True when one took it.
    bool PopupMenu1Command(int id);
    // The list view's notifications (WM_NOTIFY from ListView1): clicks, check boxes, custom
    // draw, label edits, the context menu. What the list view answers.
    LRESULT ListView1Notify(const NMHDR& header);
    // main_form_disk_info.cpp:
    void FlatSpeedButton3Click();  // "Disk Free Size"

private:
    TForm1();
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    // A WM_COMMAND from a control or a menu item: its handler by kCommandRoutes. True when one
    // took it.
    bool routeCommand(int id, int notification);

    // What FormCreate does once the controls are made: their defaults, the list's columns, the
    // progress bar moved into the status bar, STOP off.
    void setUpControls();
    // Lays the window's insides out at dpi: every control's place, size and font, the banner,
    // the glyphs, the program's icons, Panel2's gradient, the list's columns, the status bar's
    // panels and font and the bar in it. What creation does, and a change of DPI again.
    void layOut(int dpi);
    // Sets up ListView1's rows and PopupMenu1, and reads the list (main_form_list.cpp).
    void setUpFileList(const FormStart& start);
    // What a key pressed in the list does: Delete deletes the selected rows, F2 renames.
    void listKeyDown(WORD key);
    // The creation commands' front end and context, once the controls are made
    // (main_form_commands.cpp).
    void setUpCommands();

    HWND m_window = nullptr;
    int m_dpi = USER_DEFAULT_SCREEN_DPI;
    int m_columnsDpi = USER_DEFAULT_SCREEN_DPI;  // the DPI ListView1's column widths are at
    std::unique_ptr<FormControls> m_controls;
    std::unique_ptr<GradientPanel> m_panel2;  // JvGradient1, Panel2's painted background
    std::unique_ptr<StatusBarFont> m_statusBarFont;
    core::AppState m_state;
    std::unique_ptr<core::UserMessages> m_messages;
    diskinfo::DiskProbe m_probe;
    core::RunControl m_runControl;
    std::unique_ptr<ListViewRows> m_rows;
    HMENU m_popupMenu1 = nullptr;
    // The list's session; none when there is nowhere to read or save it (the user was told).
    std::optional<core::ListSession> m_listSession;
    std::string m_listNoteForClose;    // where a save before a run put the rows, told at close
    bool m_listSavedForClose = false;  // by a close held during a run
    std::unique_ptr<TForm2> m_diskInfoForm;
    std::unique_ptr<WindowFrontEnd> m_frontEnd;
    std::unique_ptr<RunMessages> m_runMessages;
    std::unique_ptr<SizeField> m_sizeField;
    FolderPicker m_folderPicker;
    HelpOpener m_helpOpener;
    std::unique_ptr<core::CommandContext> m_commandContext;
};

}  // namespace winui
