// The main window's "Disk Free Size" button: the Disk Info dialog and its free byte count.
#include <string>

#include "platform/win32/wide_text.h"
#include "winui/disk_info_form.h"
#include "winui/main_form.h"
#include "winui/window_text.h"

namespace winui {

void TForm1::FlatSpeedButton3Click() {
    if (!m_diskInfoForm) return;
    // The dialog opens on File Name's drive when it names a file: Ok is for a file there.
    const std::wstring target = windowText(control("FlatEdit2"));
    if (!target.empty())
        m_diskInfoForm->chooseDrive(m_probe.driveOf(platform::win32::utf8Of(target)));
    {
        // Opened during a run, the dialog holds the writing: that is no time spent writing.
        const PausedRunClock paused(*m_frontEnd);
        if (m_diskInfoForm->ShowModal() != IDOK) return;
    }
    // The free byte count of the drive "Ok" was pressed for goes into the field, whose change
    // handler keeps RequestedAmount, and the unit becomes bytes so that the field is the byte
    // count itself.
    SetWindowTextW(control("FlatSpinEditInteger1"), std::to_wstring(m_probe.FreeBytes()).c_str());
    fields().setUnit(core::SizeUnit::Bytes);
}

}  // namespace winui
