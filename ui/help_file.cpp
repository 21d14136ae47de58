#include "ui/help_file.h"

#include <QByteArray>
#include <QString>

namespace gui {

QUrl helpUrlOf(const std::string& helpPath) {
    if (helpPath.empty()) return {};
    const QString text = QString::fromStdString(helpPath);
    if (text.toStdString() == helpPath) {
        return QUrl::fromLocalFile(text);
    }
    // A QString cannot hold bytes that are not UTF-8; the URL keeps them percent-encoded.
    return QUrl::fromEncoded("file://" +
                             QUrl::toPercentEncoding(QByteArray::fromStdString(helpPath), "/"));
}

}  // namespace gui
