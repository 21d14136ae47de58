#pragma once

#include "diskinfo/dialog/disk_info_dialog.h"
#include "diskinfo/disk_probe.h"
#include "ui/main_window.h"

// Sets up the application object's names, style and fonts; call right after making it.
void setUpApplication();

// The program's windows and what they share: one drive probe whose figures both windows use,
// the main window Form1 and, made after it, the Disk Info dialog Form2 (hidden), whose "Ok" gives
// Form1 the probe's free byte count.
struct ProgramWindows {
    ProgramWindows();

    diskinfo::DiskProbe probe;
    gui::TForm1 Form1;
    diskinfo::TForm2 Form2;
};
