/*
 * Registers font files and family substitutions with Qt, so that the families the windows ask for
 * map to ones that are installed.
 */
#include "ui/program_fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace gui {

void loadProgramFonts() {
    const QStringList wineFonts = {QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"),
                                   QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf")};
    for (const QString& file : wineFonts) {
        // A file that does not exist is skipped; a file that loads adds its family to what
        // hasFamily sees below.
        if (QFile::exists(file)) {
            QFontDatabase::addApplicationFont(file);
        }
    }
    QFont::insertSubstitution(QStringLiteral("MS Shell Dlg 2"), QStringLiteral("Tahoma"));
    if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) {
        QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
    }
    if (!QFontDatabase::hasFamily(QStringLiteral("Times New Roman"))) {
        QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                                  QStringLiteral("Liberation Serif"));
    }
}

}  // namespace gui
