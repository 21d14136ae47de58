#include "ui/url_opener.h"

#include <QDesktopServices>
#include <QObject>
#include <QProcess>

#include "platform/desktop_opener.h"
#include "platform/file_owner.h"

namespace gui {

namespace {

// The last line a process wrote, which is where xdg-open says why it failed.
QString lastLineOf(const QByteArray& output) {
    const QStringList lines =
        QString::fromLocal8Bit(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.last().trimmed();
}

}  // namespace

void openWithDesktop(const QUrl& url, QObject* owner, const UrlOpenFailed& failed) {
    const QString opener = QString::fromStdString(platform::desktopOpenerProgram());
    if (opener.isEmpty()) {
        // The system opens it itself, and says at once whether it could.
        if (!QDesktopServices::openUrl(url))
            failed(QStringLiteral("the system has no viewer for it"));
        return;
    }
    // As root, the opener (and the browser it picks) would be whatever PATH, kept by su or
    // sudo -E from the user who called, finds first: a program of that user's, run as root. None
    // is started; the caller shows the manual in the program's own window instead.
    if (platform::runsAsSuperuser()) {
        failed(QStringLiteral("as root Fillforge starts no other program"));
        return;
    }
    // QDesktopServices starts xdg-open detached and answers true even when xdg-open then finds
    // no browser; run it here to hear how it ended.
    auto* process = new QProcess(owner);
    process->setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(
        process, &QProcess::errorOccurred, owner,
        [process, failed, opener](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart) return;
            failed(opener + QStringLiteral(" cannot be started: ") + process->errorString());
            process->deleteLater();
        });
    QObject::connect(
        process, &QProcess::finished, owner,
        [process, failed, opener](int exitCode, QProcess::ExitStatus status) {
            if (status != QProcess::NormalExit || exitCode != 0) {
                const QString said = lastLineOf(process->readAll());
                failed(said.isEmpty() ? opener + QStringLiteral(" failed (status %1)").arg(exitCode)
                                      : said);
            }
            process->deleteLater();
        });
    process->start(opener, {url.toString(QUrl::FullyEncoded)});
}

}  // namespace gui
