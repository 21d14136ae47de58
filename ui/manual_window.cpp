/*
 * Shows a local HTML manual in its own top-level window, with a plain-text line above it saying
 * why; showManual loads the file into the browser, then shows, raises and activates the window, so
 * a second call reuses the same window with new text.
 */
#include "ui/manual_window.h"

#include <QLabel>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace gui {

ManualWindow::ManualWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), m_why(new QLabel(this)), m_browser(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("ManualWindow"));
    setWindowTitle(QStringLiteral("Fillforge Manual"));
    m_why->setObjectName(QStringLiteral("ManualWindowWhy"));
    m_why->setWordWrap(true);
    m_why->setTextFormat(Qt::PlainText);
    m_browser->setObjectName(QStringLiteral("ManualWindowText"));
    // Links to the manual's own sections are followed here; nothing is fetched from outside.
    m_browser->setOpenLinks(true);
    m_browser->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_why);
    layout->addWidget(m_browser, 1);
    resize(760, 600);
}

void ManualWindow::showManual(const QString& path, const QString& why) {
    m_why->setText(why);
    // A local-file URL lets the manual's relative links resolve against its own directory.
    m_browser->setSource(QUrl::fromLocalFile(path));
    show();
    raise();
    activateWindow();
}

}  // namespace gui
