#include "ui/help_file.h"

#include <QString>
#include <filesystem>
#include <system_error>

namespace gui {

QUrl helpUrlIn(const std::string& programFolder) {
    if (programFolder.empty()) {
        return {};
    }
    const std::string folder = programFolder.back() == '/' ? programFolder : programFolder + '/';
    std::string help = folder + kHelpFileName;
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(help, ignored)) {
        help = folder + kManualFileName;
    }
    const QString text = QString::fromStdString(help);
    if (text.toStdString() == help) {
        return QUrl::fromLocalFile(text);
    }
    // A QString cannot hold bytes that are not UTF-8; the URL keeps them percent-encoded.
    return QUrl::fromEncoded("file://" +
                             QUrl::toPercentEncoding(QByteArray::fromStdString(help), "/"));
}

}  // namespace gui
