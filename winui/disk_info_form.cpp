// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <dbt.h>
// clang-format on

#include "winui/disk_info_form.h"

#include <string>

#include "core/forms/window_captions.h"
#include "diskinfo/disk_figures_text.h"
#include "platform/win32/wide_text.h"
#include "winui/form2_controls.h"
#include "winui/window_class.h"
#include "winui/window_dpi.h"

namespace winui {
namespace {

// The class name is registered in create and passed to CreateWindowExW, so both must use this same
// string.
constexpr const wchar_t* kWindowClass = L"TForm2";
// A fixed dialog frame with a close box and nothing else.
constexpr DWORD kFrameStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
// create and setDpi pass the same style pair to AdjustWindowRectEx, so the client area comes out
// kClientWidth by kClientHeight logical pixels in both.
constexpr DWORD kFrameExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

// The negative height asks for the character height rather than the cell height, scaled from 96
// DPI: 13 pixels at 120 DPI becomes MulDiv(13, 120, 96) = 16, passed as -16. The caller owns the
// font and must delete it.
HFONT makeFont(const wchar_t* face, int pixels, int weight, int dpi) {
    return CreateFontW(-MulDiv(pixels, dpi, USER_DEFAULT_SCREEN_DPI), 0, 0, 0, weight, FALSE, FALSE,
                       FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       CLEARTYPE_QUALITY, DEFAULT_PITCH, face);
}

// The memo's text: the figures' lines as an EDIT control breaks them.
std::wstring memoText(const std::string& drive, const diskinfo::DiskFigures& figures) {
    std::wstring text;
    for (const std::string& line : diskinfo::diskFiguresLines(drive, figures))
        text += (text.empty() ? L"" : L"\r\n") + platform::win32::wideOf(line);
    return text;
}

}  // namespace

// Only stores the references and the DPI; the window, controls and fonts are made by create, the
// only caller.
TForm2::TForm2(diskinfo::DiskProbe& probe, platform::Volumes& volumes, int dpi)
    : m_probe(probe), m_volumes(volumes), m_dpi(dpi) {}

std::unique_ptr<TForm2> TForm2::create(HINSTANCE instance, HWND owner, diskinfo::DiskProbe& probe,
                                       platform::Volumes& volumes, int dpi) {
    if (!registerFormClass(instance, kWindowClass, &TForm2::windowProcedure)) return nullptr;
    // The form exists before its window so that form.get() can go to CreateWindowExW as the
    // window's creation parameter.
    std::unique_ptr<TForm2> form(new TForm2(probe, volumes, dpi));
    // At 144 DPI this is MulDiv(223, 144, 96) = 335 by MulDiv(315, 144, 96) = 473;
    // AdjustWindowRectEx then grows it by the caption and borders to the outer size.
    RECT frame{0, 0, MulDiv(kClientWidth, dpi, USER_DEFAULT_SCREEN_DPI),
               MulDiv(kClientHeight, dpi, USER_DEFAULT_SCREEN_DPI)};
    AdjustWindowRectEx(&frame, kFrameStyle, FALSE, kFrameExStyle);
    const std::wstring title =
        platform::win32::wideOf(core::captionOf(core::CaptionForm::DiskInfo, "Form2").caption);
    // Made at 0,0 and hidden, since kFrameStyle has no WS_VISIBLE; placeOverOwner moves it before
    // each showing.
    form->m_window = CreateWindowExW(kFrameExStyle, kWindowClass, title.c_str(), kFrameStyle, 0, 0,
                                     frame.right - frame.left, frame.bottom - frame.top, owner,
                                     nullptr, instance, form.get());
    // On failure the unique_ptr deletes the form, whose destructor finds no window and no fonts to
    // free.
    if (!form->m_window) return nullptr;
    // The order is fixed: the controls need the window, setUpControls looks them up by name and
    // makes m_drives, and FormCreate reads m_drives.
    form->m_controls = std::make_unique<FormControls>(form->m_window, core::CaptionForm::DiskInfo,
                                                      kForm2Controls, dpi);
    form->setUpControls();
    form->FormCreate();
    return form;
}

// Fonts are deleted only after DestroyWindow has taken down the controls that were drawing with
// them.
TForm2::~TForm2() {
    if (m_window) DestroyWindow(m_window);
    if (m_dialogFont) DeleteObject(m_dialogFont);
    if (m_memoFont) DeleteObject(m_memoFont);
}

// Null until create has made m_controls.
HWND TForm2::control(const char* name) const {
    return m_controls ? m_controls->control(name) : nullptr;
}

void TForm2::setUpControls() {
    // Enter presses "Ok", as the default button.
    SendMessageW(control("FlatButton1"), BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE);
    // ShowDiskFigures, FormCreate, chooseDrive and drive() use m_drives without checking it, so
    // none of them may run before this line.
    m_drives = std::make_unique<DriveListBox>(control("JvDriveList1"), m_volumes, m_dpi);
    // First layout at the creation DPI; the font handles are still null, so there are no old fonts
    // to delete.
    layOut(m_dpi);
}

void TForm2::layOut(int dpi) {
    // Stored first because the drive list and later layouts read m_dpi.
    m_dpi = dpi;
    setWindowDpi(m_window, dpi);
    setProgramIcons(m_window, dpi);
    m_controls->setDpi(dpi);
    // The dialog's "MS Shell Dlg 2" at 11 pixels; the figures in bold Tahoma at 13.
    const HFONT previousDialogFont = m_dialogFont;
    const HFONT previousMemoFont = m_memoFont;
    m_dialogFont = makeFont(L"MS Shell Dlg 2", 11, FW_NORMAL, dpi);
    m_memoFont = makeFont(L"Tahoma", 13, FW_BOLD, dpi);
    for (const char* name : {"JvDriveList1", "FlatButton1", "FlatButton2"})
        SendMessageW(control(name), WM_SETFONT, reinterpret_cast<WPARAM>(m_dialogFont), TRUE);
    SendMessageW(control("FlatMemo1"), WM_SETFONT, reinterpret_cast<WPARAM>(m_memoFont), TRUE);
    // The old fonts are deleted only now, once every control has been given the new ones, so no
    // control is left holding a deleted font.
    if (previousDialogFont) DeleteObject(previousDialogFont);
    if (previousMemoFont) DeleteObject(previousMemoFont);
    // The rows in the new font and height; a drive gone meanwhile takes its figures along.
    if (m_drives && m_drives->setDpi(dpi)) JvDriveList1Change();
}

void TForm2::setDpi(int dpi, const RECT* suggested) {
    // Without suggested, the outer size for dpi is computed and moved to 0,0, and SWP_NOMOVE keeps
    // the window where it stands. With suggested, the rectangle Windows proposed is used whole,
    // position included.
    RECT frame{0, 0, MulDiv(kClientWidth, dpi, USER_DEFAULT_SCREEN_DPI),
               MulDiv(kClientHeight, dpi, USER_DEFAULT_SCREEN_DPI)};
    AdjustWindowRectEx(&frame, kFrameStyle, FALSE, kFrameExStyle);
    if (suggested)
        frame = *suggested;
    else
        OffsetRect(&frame, -frame.left, -frame.top);
    SetWindowPos(m_window, nullptr, frame.left, frame.top, frame.right - frame.left,
                 frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | (suggested ? 0 : SWP_NOMOVE));
    // The controls are laid out after the resize, inside the new client area.
    layOut(dpi);
    // The figures again, for whether their lines still fit the memo.
    ShowDiskFigures();
}

// Only forwards; what happens for a drive that cannot be read is left to the probe.
void TForm2::SetDrive(const std::string& drive) { m_probe.SetDrive(drive); }

void TForm2::ShowDiskFigures() {
    HWND memo = control("FlatMemo1");
    // The drive named comes from the list and the figures from the probe, so SetDrive must run
    // first for the two to match.
    const std::wstring text = memoText(m_drives->drive(), m_probe.figures());
    SetWindowTextW(memo, text.c_str());
    // The scroll bar only when the lines (a long drive path wraps) do not all fit.
    HDC context = GetDC(memo);
    TEXTMETRICW metrics{};
    // The memo's font is selected so that tmHeight is the height of the memo's lines. The old
    // object is put back before the DC is released.
    const HGDIOBJ previous = SelectObject(context, m_memoFont);
    GetTextMetricsW(context, &metrics);
    SelectObject(context, previous);
    ReleaseDC(memo, context);
    RECT view{};
    SendMessageW(memo, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&view));
    const LRESULT lines = SendMessageW(memo, EM_GETLINECOUNT, 0, 0);
    // For example, 13 lines of 16 pixels need 208 pixels, so a view 200 high shows the bar. A zero
    // tmHeight, if the metrics were not read, keeps the bar hidden.
    ShowScrollBar(memo, SB_VERT,
                  metrics.tmHeight > 0 && lines * metrics.tmHeight > view.bottom - view.top);
}

void TForm2::chooseDrive(const std::string& drive) {
    // Only a listed drive other than the current one leads to a new probe; the list's selection is
    // not moved.
    if (m_drives->choose(drive)) JvDriveList1Change();
}

void TForm2::FormCreate() {
    SetDrive(m_drives->drive());
    ShowDiskFigures();
}

// Probes again on each showing, since the drive's free space may have changed. The selection is
// then cleared, but the current drive stays.
void TForm2::FormShow() {
    SetDrive(m_drives->drive());
    ShowDiskFigures();
    m_drives->clearSelection();
}

void TForm2::JvDriveList1Change() {
    SetDrive(m_drives->drive());
    ShowDiskFigures();
}

void TForm2::FlatButton1Click() { endModal(IDOK); }

void TForm2::FlatButton2Click() { endModal(IDCANCEL); }

void TForm2::endModal(int result) {
    // Only the first result of a showing is kept. Once it is set, ShowModal's loop stops, and
    // later clicks handled in the same pass do not overwrite it. Outside a showing nothing is
    // stored, so a stray click cannot end the next showing early.
    if (m_showing && m_modalResult == 0) m_modalResult = result;
}

void TForm2::placeOverOwner() {
    RECT around{};
    HWND owner = GetWindow(m_window, GW_OWNER);
    if (!owner || !GetWindowRect(owner, &around))
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &around, 0);
    RECT frame{};
    GetWindowRect(m_window, &frame);
    const LONG width = frame.right - frame.left;
    const LONG height = frame.bottom - frame.top;
    // For example, an owner spanning 100 to 500 and a dialog 200 wide give a left edge of 100 +
    // (400 - 200) / 2 = 200. A dialog larger than the owner gets a negative offset and sticks out
    // on both sides.
    SetWindowPos(m_window, nullptr, around.left + (around.right - around.left - width) / 2,
                 around.top + (around.bottom - around.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int TForm2::ShowModal() {
    // A nested call, or a call after the window has been destroyed, returns IDCANCEL at once.
    if (m_showing || !m_window) return IDCANCEL;
    HWND owner = GetWindow(m_window, GW_OWNER);
    placeOverOwner();
    // FormShow runs while m_showing is still false and before the window is visible.
    FormShow();
    m_showing = true;
    m_modalResult = 0;
    // Only an owner that was enabled is disabled here and re-enabled afterwards, so an owner
    // disabled by other code stays disabled.
    const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled) EnableWindow(owner, FALSE);
    ShowWindow(m_window, SW_SHOW);
    SetFocus(control("JvDriveList1"));
    MSG message;
    while (m_modalResult == 0) {
        // Returns 0 on WM_QUIT and -1 on error; either one ends the showing with IDCANCEL.
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            // The program is ending: the quit goes on to the loop that waits for it.
            if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
            m_modalResult = IDCANCEL;
            break;
        }
        // Lets the dialog handle Tab, Enter and Esc for its controls before the usual
        // translate-and-dispatch.
        if (IsDialogMessageW(m_window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // The owner comes back before the dialog goes, so that it, not another program, is active.
    if (ownerWasEnabled) EnableWindow(owner, TRUE);
    // The dialog is hidden, not destroyed, so the same window is shown again next time.
    ShowWindow(m_window, SW_HIDE);
    if (owner) SetActiveWindow(owner);
    m_showing = false;
    return m_modalResult;
}

LRESULT TForm2::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kIdFlatButton1:  // its click, and Enter
                    FlatButton1Click();
                    return 0;
                case kIdFlatButton2:  // its click, and Esc
                    FlatButton2Click();
                    return 0;
                case kIdJvDriveList1:
                    // rowChosen also updates the current drive; choosing the row already current
                    // does not probe again.
                    if (HIWORD(wParam) == LBN_SELCHANGE && m_drives && m_drives->rowChosen())
                        JvDriveList1Change();
                    return 0;
                default:
                    break;
            }
            break;
        case DM_GETDEFID:
            // Tells IsDialogMessageW which button Enter presses.
            return MAKELRESULT(kIdFlatButton1, DC_HASDEFID);
        case WM_CLOSE:  // the close box: Cancel, and the dialog stays for its next showing
            FlatButton2Click();
            return 0;
        case WM_MEASUREITEM: {
            auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            // WM_MEASUREITEM and WM_DRAWITEM from other owner-drawn controls fall through to
            // DefWindowProcW.
            if (m_drives && item->CtlID == static_cast<UINT>(kIdJvDriveList1)) {
                m_drives->measure(*item);
                return TRUE;
            }
            break;
        }
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (m_drives && item->CtlID == static_cast<UINT>(kIdJvDriveList1)) {
                m_drives->draw(*item);
                return TRUE;
            }
            break;
        }
        case WM_DPICHANGED:
            // Moved to a monitor of another DPI, or its DPI changed: laid out again at it.
            if (!lParam) break;
            // HIWORD carries the new DPI; Windows gives X and Y the same value.
            setDpi(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_DEVICECHANGE:
            // A volume came or went: the list again, and the figures when its drive went.
            if ((wParam == DBT_DEVICEARRIVAL || wParam == DBT_DEVICEREMOVECOMPLETE) && m_drives &&
                m_drives->rebuild())
                JvDriveList1Change();
            // TRUE grants any device-change request.
            return TRUE;
        default:
            break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}

LRESULT CALLBACK TForm2::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // form can be null, so every use below checks it first.
    auto* form = formOfWindow<TForm2>(window, message, lParam);
    // On destroy the per-window DPI and icons are forgotten, a running ShowModal ends with
    // IDCANCEL, and m_window is cleared so the destructor does not destroy the window again. The
    // user data is zeroed so that later messages find no form.
    if (message == WM_DESTROY) {
        forgetWindowDpi(window);
        forgetProgramIcons(window);
        if (form) {
            form->endModal(IDCANCEL);
            form->m_window = nullptr;
        }
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return 0;
    }
    // Messages that arrive before create stores m_window, or after WM_DESTROY, skip onMessage,
    // whose handlers need a live window and its controls.
    if (!form || !form->m_window) return DefWindowProcW(window, message, wParam, lParam);
    return form->onMessage(message, wParam, lParam);
}

}  // namespace winui
