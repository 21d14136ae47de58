// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>
// clang-format on

#include "winui/main_form.h"

#include <string>

#include "core/forms/window_captions.h"
#include "platform/volumes.h"
#include "platform/win32/wide_text.h"
#include "winui/banner_panel.h"
#include "winui/button_glyphs.h"
#include "winui/disk_info_form.h"
#include "winui/flat_group_box.h"
#include "winui/form1_controls.h"
#include "winui/stop_button.h"
#include "winui/version_title.h"
#include "winui/window_class.h"
#include "winui/window_dpi.h"
#include "winui/window_messages.h"

namespace winui {
namespace {

constexpr const wchar_t* kWindowClass = L"TForm1";
// The caption the title begins with; the version follows it.
constexpr const wchar_t* kCaption = L"Fillforges";
// A fixed dialog frame: no resizing, no maximize box.
constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kFrameExStyle = WS_EX_DLGMODALFRAME;

// The outer rectangle of a window whose client area has the form's size at dpi, centred on the
// primary monitor's work area.
RECT centredFrame(int dpi) {
    RECT frame{0, 0, MulDiv(TForm1::kClientWidth, dpi, USER_DEFAULT_SCREEN_DPI),
               MulDiv(TForm1::kClientHeight, dpi, USER_DEFAULT_SCREEN_DPI)};
    AdjustWindowRectEx(&frame, kFrameStyle, FALSE, kFrameExStyle);
    RECT work{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const LONG width = frame.right - frame.left;
    const LONG height = frame.bottom - frame.top;
    const LONG left = work.left + (work.right - work.left - width) / 2;
    const LONG top = work.top + (work.bottom - work.top - height) / 2;
    return {left, top, left + width, top + height};
}

// Which handler a control's notification goes to: the one table of control, notification and
// handler (menu items come as BN_CLICKED, notification 0).
struct CommandRoute {
    int id;
    WORD notification;
    void (TForm1::*handler)();
};

constexpr CommandRoute kCommandRoutes[] = {
    {kIdJvXPButton5, BN_CLICKED, &TForm1::JvXPButton5Click},
    {kIdJvXPButton3, BN_CLICKED, &TForm1::JvXPButton3Click},
    {kIdJvXPButton1, BN_CLICKED, &TForm1::JvXPButton1Click},
    {kIdFlatSpeedButton1, BN_CLICKED, &TForm1::FlatSpeedButton1Click},
    {kIdJvXPButton6, BN_CLICKED, &TForm1::JvXPButton6Click},
    {kIdFlatSpinEditInteger1, EN_CHANGE, &TForm1::FlatSpinEditInteger1Change},
    {kIdFlatSpeedButton2, BN_CLICKED, &TForm1::FlatSpeedButton2Click},
    {kIdJvXPButton4, BN_CLICKED, &TForm1::JvXPButton4Click},
    {kIdJvXPButton2, BN_CLICKED, &TForm1::JvXPButton2Click},
    {kIdFlatSpeedButton3, BN_CLICKED, &TForm1::FlatSpeedButton3Click},
};

}  // namespace

TForm1::TForm1() : m_probe(platform::systemVolumes()) {}

bool TForm1::routeCommand(int id, int notification) {
    for (const CommandRoute& route : kCommandRoutes) {
        if (route.id != id || route.notification != notification) continue;
        (this->*route.handler)();
        return true;
    }
    return false;
}

std::unique_ptr<TForm1> TForm1::create(HINSTANCE instance, FormStart start) {
    if (!registerFormClass(instance, kWindowClass, &TForm1::windowProcedure)) return nullptr;
    std::unique_ptr<TForm1> form(new TForm1());
    const std::wstring title = titleWithVersion(kCaption, fileVersionOf(runningProgramPath()));
    form->m_dpi = start.dpi > 0 ? start.dpi : dpiOf(nullptr);
    const RECT frame = centredFrame(form->m_dpi);
    form->m_window = CreateWindowExW(
        kFrameExStyle, kWindowClass, title.c_str(), kFrameStyle, frame.left, frame.top,
        frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, form.get());
    if (!form->m_window) return nullptr;
    // The screen's DPI is the system's, fixed at sign-in; the monitor the window lies on may
    // have another since (its scale changed, or a monitor of its own scale is the main one).
    if (const int monitor = monitorDpiOf(form->m_window);
        start.dpi <= 0 && monitor > 0 && monitor != form->m_dpi) {
        form->m_dpi = monitor;
        RECT scaled = centredFrame(monitor);
        // The frame's edges were measured at the system's DPI: the client area is made the
        // form's size at the monitor's by what it lacks.
        SetWindowPos(form->m_window, nullptr, scaled.left, scaled.top, scaled.right - scaled.left,
                     scaled.bottom - scaled.top, SWP_NOZORDER | SWP_NOACTIVATE);
        RECT client{};
        GetClientRect(form->m_window, &client);
        scaled.right += MulDiv(kClientWidth, monitor, USER_DEFAULT_SCREEN_DPI) - client.right;
        scaled.bottom += MulDiv(kClientHeight, monitor, USER_DEFAULT_SCREEN_DPI) - client.bottom;
        SetWindowPos(form->m_window, nullptr, scaled.left, scaled.top, scaled.right - scaled.left,
                     scaled.bottom - scaled.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    form->m_messages = start.messages ? std::move(start.messages)
                                      : std::make_unique<WindowMessages>(form->m_window);
    form->m_controls = std::make_unique<FormControls>(form->m_window, core::CaptionForm::Main,
                                                      kForm1Controls, form->m_dpi);
    createBannerPanel(form->m_window, *form->m_controls);
    form->setUpControls();
    form->setUpCommands();
    form->setUpFileList(start);
    form->layOut(form->m_dpi);
    // Form2 after Form1, as the program starts: its FormCreate probes its current drive.
    form->m_diskInfoForm = TForm2::create(instance, form->m_window, form->m_probe,
                                          platform::systemVolumes(), form->m_dpi);
    return form;
}

HWND TForm1::control(const char* name) const {
    return m_controls ? m_controls->control(name) : nullptr;
}

void TForm1::setUpControls() {
    SendMessageW(control("FlatEdit1"), EM_LIMITTEXT, 1, 0);
    SetWindowTextW(control("FlatSpinEditInteger1"), L"1");
    for (const char* checked :
         {"FlatRadioButton4", "ArchiveCB", "ReadOnlyCB", "HiddenCB", "OverWriteCB"})
        SendMessageW(control(checked), BM_SETCHECK, BST_CHECKED, 0);
    EnableWindow(control("JvXPButton3"), FALSE);
    drawGroupBoxFlat(control("FlatGroupBox2"), kGroupBoxFrame);
    drawGroupBoxFlat(control("FlatGroupBox1"), kAttributesGroupBoxFrame);

    // The columns at their widths in logical pixels; layOut scales them to the window's DPI.
    HWND list = control("ListView1");
    ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    static constexpr int kColumnWidths[] = {458, 131, 26, 98};
    for (std::size_t i = 0; i < core::kFileListColumns.size(); ++i) {
        std::wstring heading = platform::win32::wideOf(core::kFileListColumns[i]);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = heading.data();
        column.cx = kColumnWidths[i];
        column.iSubItem = static_cast<int>(i);
        ListView_InsertColumn(list, static_cast<int>(i), &column);
    }
    m_columnsDpi = USER_DEFAULT_SCREEN_DPI;

    HWND status = control("StatusBar1");
    const std::wstring progress = platform::win32::wideOf(
        core::captionOf(core::CaptionForm::Main, "StatusBar1Panel0").caption);
    SendMessageW(status, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(progress.c_str()));
    HWND bar = control("ProgressBar1");
    SetParent(bar, status);
    // The status bar's own drawing (a panel's text, panel 1's under the bar) leaves the bar be.
    SetWindowLongPtrW(status, GWL_STYLE, GetWindowLongPtrW(status, GWL_STYLE) | WS_CLIPCHILDREN);
    SetWindowLongPtrW(bar, GWL_EXSTYLE, GetWindowLongPtrW(bar, GWL_EXSTYLE) & ~WS_EX_STATICEDGE);
    SetWindowPos(bar, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TForm1::layOut(int dpi) {
    m_dpi = dpi;
    setWindowDpi(m_window, dpi);
    setProgramIcons(m_window, dpi);
    m_controls->setDpi(dpi);
    if (HWND panel1 = GetDlgItem(m_window, kIdPanel1)) layOutBannerPanel(panel1, *m_controls);
    setButtonGlyphs(*m_controls, dpi);
    m_panel2 = std::make_unique<GradientPanel>(m_window, m_controls->placeOf("Panel2"));
    if (m_sizeField) m_sizeField->setDpi(dpi);

    // A column the user widened keeps its width in logical pixels too.
    HWND list = control("ListView1");
    const int columns = Header_GetItemCount(ListView_GetHeader(list));
    for (int i = 0; i < columns; ++i) {
        const int logical =
            MulDiv(ListView_GetColumnWidth(list, i), USER_DEFAULT_SCREEN_DPI, m_columnsDpi);
        ListView_SetColumnWidth(list, i, MulDiv(logical, dpi, USER_DEFAULT_SCREEN_DPI));
    }
    m_columnsDpi = dpi;

    // Panel 0, "Progress", 50 wide first, for the largest font its text fits in; then the panels
    // in that font as a run lays them out (with the note of a run going on), the bar in panel 1.
    HWND status = control("StatusBar1");
    const int edges[] = {MulDiv(50, dpi, USER_DEFAULT_SCREEN_DPI), -1};
    SendMessageW(status, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
    const std::wstring progress = platform::win32::wideOf(
        core::captionOf(core::CaptionForm::Main, "StatusBar1Panel0").caption);
    m_statusBarFont = std::make_unique<StatusBarFont>(status, progress, dpi);
    if (m_frontEnd) m_frontEnd->showStatusNote();

    RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TForm1::dpiChanged(int dpi, const RECT& suggested) {
    SetWindowPos(m_window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    layOut(dpi);
    // The dialog opens over this window, so at its DPI.
    if (m_diskInfoForm) m_diskInfoForm->setDpi(dpi);
}

TForm1::~TForm1() {
    if (m_window) DestroyWindow(m_window);
    if (m_popupMenu1) DestroyMenu(m_popupMenu1);
}

LRESULT CALLBACK TForm1::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* form = formOfWindow<TForm1>(window, message, lParam);
    switch (message) {
        case WM_ERASEBKGND:
        case WM_PRINTCLIENT:
            // Panel2's gradient and the button face around it.
            if (!form || !form->m_panel2) break;
            form->m_panel2->paintWindowGround(reinterpret_cast<HDC>(wParam));
            return TRUE;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            // Labels, check boxes and radio buttons show the panel's gradient through.
            if (!form || !form->m_panel2) break;
            if (HBRUSH ground = form->m_panel2->groundOf(reinterpret_cast<HWND>(lParam),
                                                         reinterpret_cast<HDC>(wParam)))
                return reinterpret_cast<LRESULT>(ground);
            break;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (!item || item->CtlType != ODT_BUTTON || item->CtlID != kIdJvXPButton3) break;
            drawStopButton(*item);
            return TRUE;
        }
        case WM_COMMAND:
            if (form && lParam != 0 && form->routeCommand(LOWORD(wParam), HIWORD(wParam))) return 0;
            // A menu item's: no control, notification 0.
            if (form && lParam == 0 && HIWORD(wParam) == 0 &&
                form->PopupMenu1Command(LOWORD(wParam)))
                return 0;
            break;
        case WM_CONTEXTMENU:
            if (form && reinterpret_cast<HWND>(wParam) == form->control("ListView1")) {
                form->ListView1ContextPopup({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
                return 0;
            }
            break;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (form && header && header->idFrom == static_cast<UINT_PTR>(kIdListView1))
                return form->ListView1Notify(*header);
            break;
        }
        case WM_NEXTDLGCTL: {
            // IsDialogMessageW moves the focus so for a label's Alt mnemonic (to the label, then
            // on to its field) and for Tab; a window that is no dialog does it itself.
            HWND to = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                     : GetNextDlgTabItem(window, GetFocus(), wParam != 0);
            if (to) SetFocus(to);
            return 0;
        }
        case WM_DPICHANGED:
            // Moved to a monitor of another DPI, or its DPI changed: laid out again at it.
            if (!form || !lParam) break;
            form->dpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_HELP:  // F1
            if (!form) break;
            form->JvXPButton6Click();
            return TRUE;
        case WM_CLOSE:
            if (!form) break;
            form->closeWindow();
            return 0;
        case WM_QUERYENDSESSION:
            if (form) form->sessionEnding(false);
            return TRUE;
        case WM_ENDSESSION:
            if (form && wParam) form->sessionEnding(true);
            return 0;
        case WM_DESTROY:
            forgetWindowDpi(window);
            forgetProgramIcons(window);
            if (form) form->m_window = nullptr;
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace winui
