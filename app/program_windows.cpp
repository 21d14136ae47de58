#include "app/program_windows.h"

#include <QApplication>
#include <QStyleFactory>

#include "platform/volumes.h"
#include "ui/program_fonts.h"

void setUpApplication() {
    QApplication::setApplicationName(QStringLiteral("fillforge"));
    QApplication::setApplicationDisplayName(QStringLiteral("Fillforge"));
    QApplication::setDesktopFileName(QStringLiteral("org.fillforge.Fillforge"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    gui::loadProgramFonts();
}

ProgramWindows::ProgramWindows()
    : probe(platform::systemVolumes()), Form1(probe), Form2(probe, platform::systemVolumes()) {
    Form1.setDiskInfoDialog(&Form2);
}
