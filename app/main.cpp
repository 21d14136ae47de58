// Fillforge's entry: the application object, the main window Form1, the Disk Info dialog Form2
// (hidden), then the event loop.
#include <QApplication>
#include <QStyleFactory>

#include "diskinfo/dialog/disk_info_dialog.h"
#include "diskinfo/disk_probe.h"
#include "platform/volumes.h"
#include "ui/main_window.h"
#include "ui/probe_drive_space.h"
#include "ui/program_fonts.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("fillforge"));
    QApplication::setApplicationDisplayName(QStringLiteral("Fillforge"));
    QApplication::setDesktopFileName(QStringLiteral("org.fillforge.Fillforge"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    ui::loadProgramFonts();

    // One probe keeps the drive figures for the whole run; Form2 refreshes and shows them, and
    // Form1's Create File asks through it before writing.
    diskinfo::DiskProbe probe(platform::systemVolumes());
    ui::ProbeDriveSpace driveSpace(probe);

    ui::TForm1 Form1(driveSpace);
    diskinfo::TForm2 Form2(probe);
    Form1.show();
    return QApplication::exec();
}
