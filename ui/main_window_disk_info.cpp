// The main window's "Disk Free Size" button: the Disk Info dialog and its free byte count.
#include <QLineEdit>
#include <QRadioButton>

#include "diskinfo/dialog/disk_info_dialog.h"
#include "ui/main_window.h"
#include "ui_main_window.h"

namespace gui {

void TForm1::FlatSpeedButton3Click() {
    if (m_diskInfoDialog == nullptr) return;
    // The dialog opens on File Name's drive when it names a file: Ok is for a file there.
    const std::string target = m_ui->FlatEdit2->text().toStdString();
    if (!target.empty()) m_diskInfoDialog->chooseDrive(m_driveSpace.driveOf(target));
    {
        // Opened during a run, the dialog holds the writing: that is no time spent writing.
        const PausedRunClock paused(*m_progress);
        if (m_diskInfoDialog->exec() != QDialog::Accepted) return;
    }
    // The free byte count of the drive "Ok" was pressed for goes into the field, whose change
    // handler keeps RequestedAmount, and the unit becomes bytes so that the field is the byte
    // count itself.
    m_ui->FlatSpinEditInteger1->setValue(m_diskInfoDialog->probe().FreeBytes());
    m_ui->FlatRadioButton4->setChecked(true);
}

}  // namespace gui
