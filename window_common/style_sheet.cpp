/*
 * Reads a style sheet file as UTF-8; when it cannot be opened, the reason is logged as an info
 * line and an empty string is returned.
 */
#include "window_common/style_sheet.h"

#include <QFile>

#include "window_common/window_log.h"

namespace window_common {

QString loadStyleSheet(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCInfo(lcWindow) << "style sheet" << path << "not loaded:" << file.errorString();
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

}  // namespace window_common
