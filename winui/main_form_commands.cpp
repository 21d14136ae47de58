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
#include "core/common/size_field_text.h"
#include "core/common/size_unit.h"
#include "core/run/single_file_command.h"
#include "platform/file_system.h"
#include "platform/win32/wide_text.h"

namespace winui {
namespace {

std::wstring windowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

void TForm1::setUpCommands() {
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
}

void TForm1::runCommand(std::int64_t runBytes,
                        const std::function<void(core::CommandContext&)>& command) {
    {
        const core::RunControl::Running running(m_runControl);
        m_frontEnd->showStatusNote();  // what an earlier STOP cut is told no more
        m_frontEnd->startRun(runBytes);
        command(*m_commandContext);
    }
    m_frontEnd->endRun();
    if (m_runControl.takeDueClose() && m_window) DestroyWindow(m_window);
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
    // The light-green row is a batch's current row: STOP ends it.
    m_state.HighlightIndex = -1;
    InvalidateRect(control("ListView1"), nullptr, FALSE);
}

void TForm1::JvXPButton1Click() {}

void TForm1::FlatSpeedButton1Click() {}

void TForm1::JvXPButton6Click() {}

void TForm1::FlatSpinEditInteger1Change() {}

}  // namespace winui
