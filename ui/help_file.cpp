#include "ui/help_file.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include "core/list_location.h"
#include "core/message_line_break.h"
#include "platform/file_owner.h"
#include "platform/file_system.h"

namespace gui {

bool helpFolderTrusted(const std::string& programFolder) {
    return core::inSystemProgramTree(programFolder) ||
           (platform::ownedByThisUser(programFolder) &&
            !platform::othersMayWriteFolder(programFolder));
}

QUrl helpUrlIn(const std::string& programFolder) {
    if (programFolder.empty() || !helpFolderTrusted(programFolder)) {
        return {};
    }
    const std::string folder = programFolder.back() == '/' ? programFolder : programFolder + '/';
    std::string help = folder + kHelpFileName;
    if (!platform::systemFileSystem().isRegularFile(help)) {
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

QString manualBeside(const QUrl& help) {
    if (!help.isLocalFile()) return {};
    const QFileInfo file(help.toLocalFile());
    const QFileInfo manual(file.dir(), QString::fromLatin1(kManualFileName));
    return manual.isFile() && manual.isReadable() ? manual.absoluteFilePath() : QString();
}

QString manualShownHereText(const QString& reason) {
    return QStringLiteral("No web browser could open the manual (") + reason +
           QStringLiteral("), so Fillforge shows it here.");
}

std::string helpFolderNotTrustedText(const std::string& programFolder) {
    return "Help cannot be opened: the folder of this program, " + programFolder +
           ", is not this user's own, and a help file there may be anyone's";
}

std::string helpNotShownText(const QUrl& help, const QString& reason) {
    if (help.isEmpty()) return "Help cannot be opened: the program's own folder is unknown";
    return "Help cannot be opened: " + help.toLocalFile().toStdString() + core::kMessageLineBreak +
           reason.toStdString();
}

}  // namespace gui
