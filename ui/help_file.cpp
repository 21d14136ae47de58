#include "ui/help_file.h"

#include <QDir>
#include <QFileInfo>

namespace ui {

QString helpFileIn(const QString& programFolder) {
    const QDir folder(QFileInfo(programFolder).absoluteFilePath());
    const QString help = folder.filePath(QString::fromLatin1(kHelpFileName));
    if (QFileInfo(help).isFile()) {
        return help;
    }
    return folder.filePath(QString::fromLatin1(kManualFileName));
}

}  // namespace ui
