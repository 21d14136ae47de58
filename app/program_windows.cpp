#include "app/program_windows.h"

#include <QApplication>
#include <QStyleFactory>

#include "platform/volumes.h"
#include "ui/program_fonts.h"

void setUpApplication() {
    QApplication::setApplicationName(QStringLiteral("fillforge"));
    // No display name: the desktop would add it to every title, and the small boxes' titles
    // ("Confirm", "Disk Info") were cut to make room for it. The main window's title names the
    // program, and the desktop file names it to the desktop.
    QApplication::setDesktopFileName(QStringLiteral("org.fillforge.Fillforge"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    gui::loadProgramFonts();
}

ProgramWindows::ProgramWindows()
    : probe(platform::systemVolumes()), Form1(probe), Form2(probe, platform::systemVolumes()) {
    Form1.setDiskInfoDialog(&Form2);
}
