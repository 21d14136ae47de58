// The main window's file list: its rows, menu, keyboard and clicks, the list read at start and
// saved at close, and Create File(s).
// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <string>

#include "core/common/name_characters.h"
#include "core/common/path_text.h"
#include "core/list/checked_rows_size.h"
#include "core/list/list_commands.h"
#include "core/list/list_location.h"
#include "core/run/batch_command.h"
#include "platform/file_system.h"
#include "platform/program_path.h"
#include "platform/user_folders.h"
#include "platform/win32/wide_text.h"
#include "winui/main_form.h"
#include "winui/popup_menu1.h"

namespace winui {
namespace {

// The text of an edit control, as UTF-8.
std::string textOf(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return platform::win32::utf8Of(text);
}

void setTextOf(HWND control, const std::string& text) {
    SetWindowTextW(control, platform::win32::wideOf(text).c_str());
}

}  // namespace

void TForm1::setUpFileList(const FormStart& start) {
    HWND list = control("ListView1");
    m_rows = std::make_unique<ListViewRows>(list);
    m_popupMenu1 = makePopupMenu1();

    std::string programPath = start.programPath;
    if (programPath.empty()) {
        const platform::Result<std::string> running = platform::runningProgramPath();
        if (!running.ok()) {
            // The list lives beside the program; it is never looked for in the current folder.
            messages().show(core::MessageType::Warning, core::MessageButtons::Ok,
                            core::programFolderUnknownText(running.error().describe()));
            return;
        }
        programPath = running.value();
    }
    // fillforge.ini beside the program, whatever the exe is called: the list fillforge-cli.exe
    // beside it reads and writes too.
    const std::string configFolder =
        start.configFolder.empty() ? platform::userConfigFolder("fillforge") : start.configFolder;
    const core::ListLocation location = core::chooseListLocation(
        platform::systemFileSystem(), core::folderPart(programPath) + "fillforge", configFolder);
    core::StartList opened = core::openListSession(location);
    m_state.IniPath = location.savePath;
    m_rows->setRows(opened.rows);
    m_listSession = std::move(opened.session);
    if (!opened.notice.empty())
        messages().show(core::MessageType::Warning, core::MessageButtons::Ok,
                        opened.notice + core::kMessageLineBreak + opened.noticePath);
}

bool TForm1::saveListAtClose() {
    // A caption still being renamed in place counts: taking the focus from its editor ends the
    // edit with what was typed.
    if (ListView_GetEditControl(control("ListView1"))) SetFocus(control("ListView1"));
    if (!m_listSession) return true;  // no list place: the user was told at start
    const core::CloseOutcome outcome =
        core::saveListAtClose(platform::systemFileSystem(), *m_listSession, m_rows->rows());
    if (outcome.error) {
        messages().show(core::MessageType::Warning, core::MessageButtons::Ok,
                        core::listNotSavedText(outcome.error->describe()));
        return false;
    }
    const std::string note = outcome.note.empty() ? m_listNoteForClose : outcome.note;
    m_listNoteForClose.clear();
    if (!note.empty())
        messages().show(core::MessageType::Information, core::MessageButtons::Ok, note);
    return true;
}

void TForm1::saveChangedListBeforeRun() {
    if (!m_listSession) return;
    const std::vector<core::FileEntry> rows = m_rows->rows();
    if (rows == m_listSession->rowsAsKnown) return;  // a list nobody changed is not written
    const core::CloseOutcome outcome =
        core::saveListAtClose(platform::systemFileSystem(), *m_listSession, rows);
    if (!outcome.note.empty()) m_listNoteForClose = outcome.note;
}

void TForm1::FlatSpeedButton2Click() {
    core::addEntry(*m_rows, m_state,
                   core::entryFromFields(textOf(control("FlatEdit2")), m_state.RequestedAmount,
                                         fields().unit(), fields().attributes()));
}

void TForm1::JvXPButton4Click() { core::clearAll(*m_rows, messages(), m_state); }

void TForm1::JvXPButton2Click() {
    // Asked for every row, so unticking it during a run protects the files not reached yet.
    const auto overwrite = [this] {
        return SendMessageW(control("OverWriteCB"), BM_GETCHECK, 0, 0) == BST_CHECKED;
    };
    // The time left is for the whole batch: every checked row's size.
    runCommand(core::checkedRowsBytes(*m_rows), [this, &overwrite](core::CommandContext& context) {
        core::runBatchCommand(context, *m_rows, overwrite);
    });
}

void TForm1::DeleteFile1Click() { core::deleteSelected(*m_rows, messages()); }

void TForm1::RepainList1Click() { core::clearHighlight(*m_rows, m_state); }

void TForm1::XBy5Click(int tag) {
    core::duplicateSelected(*m_rows, messages(), core::duplicateCountOfTag(tag));
}

void TForm1::ListView1Click() {
    const std::vector<int> selected = m_rows->selectedRows();
    if (selected.empty()) return;
    // The row clicked or moved to; the first selected one when that is not selected.
    HWND list = control("ListView1");
    const int focused = ListView_GetNextItem(list, -1, LVNI_FOCUSED);
    const int current = focused >= 0 && ListView_GetItemState(list, focused, LVIS_SELECTED)
                            ? focused
                            : selected.front();
    const core::FieldsOfEntry entry = core::fieldsOfEntry(m_rows->row(current));
    setTextOf(control("FlatEdit2"), entry.path);
    if (!entry.amount) {
        messages().show(core::MessageType::Warning, core::MessageButtons::Ok, entry.problem);
        return;
    }
    m_state.RequestedAmount = *entry.amount;
    setTextOf(control("FlatSpinEditInteger1"), std::to_string(*entry.amount));
    fields().setUnit(entry.unit);
    fields().setAttributes(entry.attributes);
}

void TForm1::ListView1ContextPopup(POINT screen) {
    if (!m_popupMenu1) return;
    HWND list = control("ListView1");
    if (screen.x == -1 && screen.y == -1) {
        // From the keyboard: below the focused row, else at the list's top left corner.
        RECT place{};
        const int focused = ListView_GetNextItem(list, -1, LVNI_FOCUSED);
        if (focused < 0 || !ListView_GetItemRect(list, focused, &place, LVIR_LABEL)) place = {};
        screen = {place.left, place.bottom};
        ClientToScreen(list, &screen);
    }
    // The item chosen comes to the window as WM_COMMAND, to PopupMenu1Command.
    TrackPopupMenu(m_popupMenu1, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, screen.x, screen.y,
                   0, m_window, nullptr);
}

bool TForm1::PopupMenu1Command(int id) {
    if (id == kIdDeleteFile1) {
        DeleteFile1Click();
    } else if (id == kIdRepainList1) {
        RepainList1Click();
    } else if (const int tag = duplicateTagOfId(id); tag >= 0) {
        XBy5Click(tag);
    } else {
        return false;
    }
    return true;
}

void TForm1::listKeyDown(WORD key) {
    // Space checks the focused row's box: the list view does that itself.
    if (key == VK_DELETE) {
        DeleteFile1Click();
    } else if (key == VK_F2) {
        // Renames the focused row's caption in place.
        HWND list = control("ListView1");
        const int focused = ListView_GetNextItem(list, -1, LVNI_FOCUSED);
        if (focused >= 0) ListView_EditLabel(list, focused);
    }
}

LRESULT TForm1::ListView1Notify(const NMHDR& header) {
    switch (header.code) {
        case NM_CLICK:
            if (reinterpret_cast<const NMITEMACTIVATE&>(header).iItem >= 0) ListView1Click();
            return 0;
        case LVN_ITEMCHANGED: {
            // A row the keyboard moved to is loaded as a clicked one is; the mouse's come by
            // NM_CLICK.
            const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
            const bool focusCame =
                (change.uNewState & LVIS_FOCUSED) && !(change.uOldState & LVIS_FOCUSED);
            if (change.iItem >= 0 && focusCame && (change.uNewState & LVIS_SELECTED) &&
                GetKeyState(VK_LBUTTON) >= 0 && GetKeyState(VK_RBUTTON) >= 0)
                ListView1Click();
            return 0;
        }
        case LVN_KEYDOWN:
            listKeyDown(reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey);
            return 0;
        case LVN_BEGINLABELEDIT:
            return FALSE;  // a caption may be renamed
        case LVN_ENDLABELEDIT: {
            const auto& edit = reinterpret_cast<const NMLVDISPINFOW&>(header);
            if (!edit.item.pszText) return FALSE;  // cancelled
            // What typing a name leaves of the text: no tab or line break in a file's name.
            const std::string caption = core::withoutControlCharacters(
                platform::win32::utf8Of(std::wstring(edit.item.pszText)));
            if (caption.empty()) return FALSE;
            std::wstring wide = platform::win32::wideOf(caption);
            ListView_SetItemText(header.hwndFrom, edit.item.iItem, 0, wide.data());
            return FALSE;  // set here, as cleaned
        }
        case NM_CUSTOMDRAW: {
            auto& draw =
                const_cast<NMLVCUSTOMDRAW&>(reinterpret_cast<const NMLVCUSTOMDRAW&>(header));
            if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
            if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
            switch (core::rowBackground(static_cast<int>(draw.nmcd.dwItemSpec),
                                        m_state.HighlightIndex)) {
                case core::RowBackground::Highlight:
                    draw.clrTextBk = core::kHighlightColour;
                    return CDRF_NEWFONT;
                case core::RowBackground::Window:
                    draw.clrTextBk = GetSysColor(COLOR_WINDOW);
                    return CDRF_NEWFONT;
                case core::RowBackground::Default:
                    break;
            }
            return CDRF_DODEFAULT;
        }
        default:
            return 0;
    }
}

}  // namespace winui
