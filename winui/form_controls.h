#pragma once

#include <windows.h>

#include <span>
#include <vector>

#include "core/forms/window_captions.h"

namespace winui {

// The kinds of control the windows are made of, as Win32 makes them.
enum class ControlKind {
    Label,        // STATIC, transparent over the panel's gradient
    Edit,         // EDIT
    SpinEdit,     // EDIT with an up-down beside it, whose 64-bit steps the window makes
    GlyphButton,  // BUTTON showing an icon, its meaning told by its hint
    Button,       // BUTTON with a caption
    DrawnButton,  // BUTTON, BS_OWNERDRAW: a caption the window draws itself (STOP's red one)
    GroupBox,     // BUTTON, BS_GROUPBOX: a frame and a title, not the parent of its controls
    RadioButton,  // BUTTON, BS_AUTORADIOBUTTON; the first of a group starts it (WS_GROUP)
    CheckBox,     // BUTTON, BS_AUTOCHECKBOX
    ListView,     // SysListView32, report view with check boxes
    StatusBar,    // msctls_statusbar32
    ProgressBar,  // msctls_progress32
    Painted,      // drawn by the window itself (the banner, the gradient panel): no control
    Memo,         // EDIT, multi-line and read-only: text to read and copy, not to type
    DriveList,    // LISTBOX whose rows its window draws (LBS_OWNERDRAWFIXED), an icon and a name
};

// A control of a window: its name in core's tables, its kind and its Win32 control ID.
struct ControlEntry {
    const char* name;
    ControlKind kind;
    int id;
};

// The font a control is drawn in, as the Qt window's style sheet gives it.
enum class ControlFont { Window, BoldTahoma17, StopButton, StatusBar };

// Makes the controls of form's window from core's places and captions: each at its place, scaled
// from logical pixels by dpi, inside window (a control whose table parent is a group box or a
// panel lies in window too, at the sum of the places). Hints become tooltips. Returns the
// handles, in the order of entries; a control Windows refuses to make is left null.
class FormControls {
public:
    FormControls(HWND window, core::CaptionForm form, std::span<const ControlEntry> entries,
                 int dpi);
    ~FormControls();
    FormControls(const FormControls&) = delete;
    FormControls& operator=(const FormControls&) = delete;

    // The control named so, or null.
    HWND control(const char* name) const;
    // The window rectangle of a control's place, in window's client pixels at the DPI.
    RECT placeOf(const char* name) const;
    // Lays every control out again at dpi, as the constructor lays them out: its place, its
    // size and its font (the old fonts go). For a window moved to a monitor of another DPI.
    void setDpi(int dpi);
    int dpi() const { return m_dpi; }

private:
    HFONT font(ControlFont which);

    HWND m_window;
    core::CaptionForm m_form;
    int m_dpi;
    std::vector<const char*> m_names;
    std::vector<ControlKind> m_kinds;
    std::vector<HWND> m_controls;
    HWND m_tooltips = nullptr;
    HFONT m_fonts[4] = {};
};

// Which font the Qt window's style sheet gives the named control of the main window.
ControlFont fontOfMainControl(const char* name, ControlKind kind);

}  // namespace winui
