#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "diskinfo/disk_probe.h"
#include "platform/volumes.h"
#include "winui/drive_list_box.h"
#include "winui/form_controls.h"

namespace winui {

// The Disk Info dialog Form2: the drive list, the chosen drive's figures in a memo, and "Ok",
// after which the main window takes the free byte count of the drive probed last from the probe.
// Made hidden once, after the main window, which owns it; its FormCreate gives the probe's
// figures first values for the list's current drive. The probe and the volumes must outlive it.
class TForm2 {
public:
    // Makes the dialog, hidden, owned by owner, its places and fonts scaled by dpi. Empty when
    // Windows refuses to make it.
    static std::unique_ptr<TForm2> create(HINSTANCE instance, HWND owner,
                                          diskinfo::DiskProbe& probe, platform::Volumes& volumes,
                                          int dpi);
    ~TForm2();
    TForm2(const TForm2&) = delete;
    TForm2& operator=(const TForm2&) = delete;

    HWND handle() const { return m_window; }
    // The named control of the dialog (its name in core's tables), or null.
    HWND control(const char* name) const;

    // Shows the dialog over its owner, which is disabled meanwhile, until "Ok" (or Enter),
    // "Cancel" (or Esc) or the close box ends it: IDOK or IDCANCEL. The messages already posted
    // to it are handled in its loop, so a test posts its clicks first and then calls this.
    int ShowModal();

    // Refreshes the probe's figures for drive ("C:\"); a drive that cannot be entered keeps the
    // previous figures.
    void SetDrive(const std::string& drive);
    // Rewrites the memo: the list's current drive, then the figures of the drive probed last.
    void ShowDiskFigures();
    // Makes drive the list's current drive, probed and shown, when it is listed.
    void chooseDrive(const std::string& drive);
    // The list's current drive.
    const std::string& drive() const { return m_drives->drive(); }

    diskinfo::DiskProbe& probe() { return m_probe; }

    // Lays the dialog out at dpi: its frame (at suggested, WM_DPICHANGED's rectangle, when given;
    // else its client area's size at dpi where it stands), every control's place, size and font,
    // the drive list's rows and the figures.
    void setDpi(int dpi, const RECT* suggested = nullptr);

    // The client area's size at 96 DPI, in logical pixels.
    static constexpr int kClientWidth = 223;
    static constexpr int kClientHeight = 315;

private:
    TForm2(diskinfo::DiskProbe& probe, platform::Volumes& volumes, int dpi);
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void setUpControls();
    // The dialog's insides at dpi: what creation does, and a change of DPI again.
    void layOut(int dpi);
    // Centres the dialog on its owner's window (on the work area when it has none).
    void placeOverOwner();
    // Ends a modal showing with result; nothing when the dialog is not showing.
    void endModal(int result);

    // The list's current drive probed and shown.
    void FormCreate();
    // Each showing: the current drive probed and shown, and no row left selected.
    void FormShow();
    // The handlers keep their controls' names; the comment is the control's caption.
    void JvDriveList1Change();  // another drive chosen in the drive list
    void FlatButton1Click();    // "Ok": the dialog ends with IDOK
    void FlatButton2Click();    // "Cancel": the dialog ends with IDCANCEL

    HWND m_window = nullptr;
    diskinfo::DiskProbe& m_probe;
    platform::Volumes& m_volumes;
    int m_dpi;
    std::unique_ptr<FormControls> m_controls;
    std::unique_ptr<DriveListBox> m_drives;
    HFONT m_dialogFont = nullptr;
    HFONT m_memoFont = nullptr;
    bool m_showing = false;
    int m_modalResult = 0;
};

}  // namespace winui
