// The main window's "Disk Free Size" button: the Disk Info dialog and its free byte count.
#include "diskinfo/dialog/disk_info_dialog.h"
#include "ui/main_window.h"
#include "ui_main_window.h"

namespace ui {

void TForm1::FlatSpeedButton3Click() {
    if (m_diskInfoDialog == nullptr) return;
    m_diskInfoDialog->exec();
}

}  // namespace ui
