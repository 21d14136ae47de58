// The main window's run and small commands: Create File, STOP, Close, the folder picker, help
// and the size field.
#include "winui/main_form.h"

// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <string>

#include "core/common/attribute_letters.h"
#include "core/common/kept_texts.h"
#include "core/common/path_text.h"
#include "core/common/size_field_text.h"
#include "core/common/size_unit.h"
#include "core/forms/folder_choice.h"
#include "core/forms/help_file.h"
#include "core/run/single_file_command.h"
#include "platform/file_system.h"
#include "platform/win32/wide_text.h"
#include "winui/accessible_names.h"
#include "winui/form1_controls.h"
#include "winui/version_title.h"
#include "winui/window_text.h"

namespace winui {
namespace {

// The light-green row is a batch's current row: STOP and the folder picker end it.
void clearHighlight(TForm1& form) {
    form.state().HighlightIndex = -1;
    InvalidateRect(form.control("ListView1"), nullptr, FALSE);
}

// The labels that name a field, each made elsewhere in the creation order than its field.
struct FieldLabel {
    const char* label;
    const char* field;
};
constexpr FieldLabel kFieldLabels[] = {
    {"Label1", "FlatEdit2"},             // "File &Name"
    {"Label3", "FlatEdit1"},             // "F&ill Char"
    {"Label2", "FlatSpinEditInteger1"},  // "File Si&ze"
};

// Puts each label just before its field in the window's order (which labels, taking no focus,
// leave the Tab order alone): a label's Alt mnemonic goes to the next control after it, and a
// screen reader names a field by the label before it ("File Name", not "edit").
void placeLabelsBeforeTheirFields(TForm1& form) {
    for (const FieldLabel& each : kFieldLabels) {
        HWND label = form.control(each.label);
        HWND field = form.control(each.field);
        HWND before = GetWindow(field, GW_HWNDPREV);
        if (!label || !field || before == label) continue;
        SetWindowPos(label, before ? before : HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

}  // namespace

void TForm1::setUpCommands() {
    placeLabelsBeforeTheirFields(*this);
    nameGlyphButtons(*m_controls, core::CaptionForm::Main, kForm1Controls);
    const RunControls controls{m_window,
                               control("Label5"),
                               control("ProgressBar1"),
                               control("StatusBar1"),
                               control("FlatEdit1"),
                               control("JvXPButton3"),
                               control("JvXPButton5"),
                               control("JvXPButton2"),
                               control("FlatSpinEditInteger1")};
    m_frontEnd = std::make_unique<WindowFrontEnd>(controls, m_runControl);
    m_runMessages = std::make_unique<RunMessages>(
        [this]() -> core::UserMessages& { return messages(); }, *m_frontEnd);
    m_commandContext = std::make_unique<core::CommandContext>(core::CommandContext{
        platform::systemFileSystem(), m_probe, *m_runMessages, *m_frontEnd, m_state});
    // The system gets large writes, as from the command line; the blocks stay the unit of the
    // counter, the bar, the event pump and STOP.
    m_commandContext->writeSize = core::kLargeWriteSize;
    m_folderPicker = systemFolderPicker(m_commandContext->files, *m_runMessages);
    m_helpOpener = systemHelpOpener();
    m_sizeField = std::make_unique<SizeField>(control("FlatSpinEditInteger1"), m_dpi);
    FlatSpinEditInteger1Change();
}

void TForm1::runCommand(std::int64_t runBytes,
                        const std::function<void(core::CommandContext&)>& command) {
    saveChangedListBeforeRun();
    {
        const core::RunControl::Running running(m_runControl);
        m_frontEnd->showStatusNote();  // what an earlier STOP cut is told no more
        m_frontEnd->startRun(runBytes);
        command(*m_commandContext);
    }
    m_frontEnd->endRun();
    if (m_runControl.takeDueClose()) closeWindow();
}

void TForm1::JvXPButton5Click() {
    core::SingleFileRequest request;
    request.targetText = platform::win32::utf8Of(windowText(control("FlatEdit2")));
    request.amount = m_state.RequestedAmount;
    request.unit = fields().unit();
    request.overwrite = SendMessageW(control("OverWriteCB"), BM_GETCHECK, 0, 0) == BST_CHECKED;
    // Read when the writer asks, so a check box changed during the run still counts.
    request.attributes = [this] { return core::attributeBits(fields().attributes()); };

    const std::int64_t runBytes = core::totalBytes(request.amount, request.unit).value_or(0);
    runCommand(runBytes, [&request](core::CommandContext& context) {
        core::runSingleFileCommand(context, request);
    });
}

void TForm1::JvXPButton3Click() {
    m_state.StopRequested = true;
    clearHighlight(*this);
}

void TForm1::JvXPButton1Click() { closeWindow(); }

void TForm1::closeWindow() {
    // A close during a run saves the list at once; the close that follows the run saves it only
    // when that save failed.
    if (!m_listSavedForClose) m_listSavedForClose = saveListAtClose();
    if (!m_runControl.closeAsked()) {
        // The running handler still uses this window: it goes on to its end (or to STOP), and
        // the window closes when it returns. The status bar says so at once.
        m_frontEnd->showStatusNote();
        return;
    }
    m_listSavedForClose = false;
    if (m_window) DestroyWindow(m_window);
}

void TForm1::sessionEnding(bool ends) {
    // Nobody is left to answer a box of the run: it is stopped, its file keeping its whole
    // blocks and its attributes.
    const bool firstWord = m_runControl.stopSignalArrived();
    if (firstWord || (ends && m_runControl.commandRunning())) JvXPButton3Click();
    if (ends) closeWindow();
}

void TForm1::FlatSpeedButton1Click() {
    HWND fileName = control("FlatEdit2");
    std::optional<std::string> folder;
    {
        // A dialog that holds a running write: the run's clock stands still meanwhile.
        m_frontEnd->pauseClock();
        // The picker opens where File Name's file would go, or as near to it as folders exist.
        folder = m_folderPicker(
            m_window, core::nearestExistingFolder(m_commandContext->files,
                                                  platform::win32::utf8Of(windowText(fileName))));
        m_frontEnd->resumeClock();
    }
    if (folder) {
        const bool separated =
            !folder->empty() && (folder->back() == '\\' || folder->back() == '/');
        const std::string path = *folder + (separated ? "" : "\\") + core::kDefaultFileName;
        SetWindowTextW(fileName, platform::win32::wideOf(path).c_str());
    }
    clearHighlight(*this);
}

void TForm1::JvXPButton6Click() {
    // Help may be asked for during a run: its boxes hold the run's clock as the run's own do.
    core::UserMessages& told = m_commandContext->messages;
    const std::string programFolder =
        core::folderPart(platform::win32::utf8Of(runningProgramPath()));
    if (!programFolder.empty() && !core::helpFolderTrusted(programFolder)) {
        told.show(core::MessageType::Warning, core::MessageButtons::Ok,
                  core::helpFolderNotTrustedText(programFolder));
        return;
    }
    // Core joins with '/'; the viewers and the messages get the path as Windows writes it.
    std::string help = core::helpFileIn(programFolder);
    if (!help.empty()) help = platform::win32::fullPathText(help);
    std::optional<std::string> failure =
        help.empty() ? std::optional<std::string>("") : m_helpOpener(m_window, help);
    if (!failure) return;
    // No viewer for the help file: the manual beside it, in the default browser.
    const std::string manual = core::manualBeside(help);
    if (!manual.empty() && manual != help && !m_helpOpener(m_window, manual)) return;
    told.show(core::MessageType::Warning, core::MessageButtons::Ok,
              core::helpNotShownText(help, *failure));
}

void TForm1::FlatSpinEditInteger1Change() {
    if (!m_sizeField) return;  // the field's first text, before it is a size field
    m_sizeField->textChanged();
    // Also turns an emptied field back into "0" (a lone "-" waits for its digits).
    if (m_sizeField->value() <= 0) m_sizeField->setValue(0);
    m_state.RequestedAmount = m_sizeField->value();
}

}  // namespace winui
