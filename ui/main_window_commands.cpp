// The main window's commands: the size field, Create File, STOP, Close, the folder picker, help.
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>

#include "core/attribute_letters.h"
#include "core/folder_choice.h"
#include "core/help_file.h"
#include "core/kept_texts.h"
#include "core/list_commands.h"
#include "core/path_text.h"
#include "core/single_file_command.h"
#include "ui/field_controls.h"
#include "ui/folder_picker.h"
#include "ui/help_file.h"
#include "ui/list_view_rows.h"
#include "ui/main_window.h"
#include "ui/manual_window.h"
#include "ui_main_window.h"

namespace gui {

void TForm1::FlatSpinEditInteger1Change(qint64 value) {
    if (value <= 0) {
        // Also turns an emptied field or a lone "-" back into "0".
        m_ui->FlatSpinEditInteger1->setValue(0);
    }
    m_state.RequestedAmount = m_ui->FlatSpinEditInteger1->value();
}

core::SizeUnit TForm1::selectedUnit() const { return m_fields->unit(); }

core::AttributeChoice TForm1::checkedAttributes() const { return m_fields->attributes(); }

void TForm1::JvXPButton5Click() {
    core::SingleFileRequest request;
    request.targetText = m_ui->FlatEdit2->text().toStdString();
    request.amount = m_state.RequestedAmount;
    request.unit = selectedUnit();
    request.overwrite = m_ui->OverWriteCB->isChecked();
    // Read when the writer asks, so a check box changed during the run still counts.
    request.attributes = [this] { return core::attributeBits(checkedAttributes()); };

    const std::int64_t runBytes = core::totalBytes(request.amount, request.unit).value_or(0);
    runCommand(runBytes, [&request](core::CommandContext& context) {
        core::runSingleFileCommand(context, request);
    });
}

void TForm1::runCommand(std::int64_t runBytes,
                        const std::function<void(core::CommandContext&)>& command) {
    saveChangedListBeforeRun();
    core::CommandContext context{*m_files, m_driveSpace, *m_dialogs, *this, m_state};
    // The system gets large writes, as from the command line; the blocks stay the unit of the
    // counter, the bar, the event pump and STOP.
    context.writeSize = core::kLargeWriteSize;
    {
        const core::RunControl::Running running(m_run);
        showStatusNote();  // what an earlier STOP cut is told no more
        m_progress->startRun(runBytes);
        command(context);
    }
    m_progress->endRun();
    if (m_run.takeDueClose()) close();
}

void TForm1::JvXPButton3Click() {
    m_state.StopRequested = true;
    core::clearHighlight(*m_rows, m_state);
}

void TForm1::JvXPButton1Click() { close(); }

void TForm1::FlatSpeedButton1Click() {
    std::optional<QString> folder;
    {
        const PausedRunClock paused(*m_progress);  // a dialog that holds a running write
        // The picker opens where File Name's file would go, or as near to it as folders exist.
        folder =
            m_folderPicker->pickFolder(this, QString::fromStdString(core::nearestExistingFolder(
                                                 *m_files, m_ui->FlatEdit2->text().toStdString())));
    }
    if (folder) {
        const QString name = QString::fromLatin1(core::kDefaultFileName);
        m_ui->FlatEdit2->setText(folder->endsWith(QLatin1Char('/'))
                                     ? *folder + name
                                     : *folder + QLatin1Char('/') + name);
    }
    core::clearHighlight(*m_rows, m_state);
}

void TForm1::JvXPButton6Click() {
    const std::string programFolder = core::folderPart(m_programPath);
    if (!programFolder.empty() && !core::helpFolderTrusted(programFolder)) {
        m_dialogs->show(core::MessageType::Warning, core::MessageButtons::Ok,
                        core::helpFolderNotTrustedText(programFolder));
        return;
    }
    const QUrl help = helpUrlOf(core::helpFileIn(programFolder));
    if (help.isEmpty()) {
        helpNotOpened(help, QString());
        return;
    }
    // The opener may answer later, when the desktop's viewer has given up.
    QPointer<TForm1> window(this);
    m_openUrl(help, [window, help](const QString& reason) {
        if (window) window->helpNotOpened(help, reason);
    });
}

void TForm1::helpNotOpened(const QUrl& help, const QString& reason) {
    const std::string helpPath = help.isEmpty() ? std::string() : help.toLocalFile().toStdString();
    const std::string manual = core::manualBeside(helpPath);
    if (manual.empty()) {
        m_dialogs->show(core::MessageType::Warning, core::MessageButtons::Ok,
                        core::helpNotShownText(helpPath, reason.toStdString()));
        return;
    }
    if (m_manualWindow == nullptr) m_manualWindow = new ManualWindow(this);
    m_manualWindow->showManual(
        QString::fromStdString(manual),
        QString::fromStdString(core::manualShownHereText(reason.toStdString())));
}

}  // namespace gui
