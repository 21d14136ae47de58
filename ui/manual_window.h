#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QTextBrowser;

namespace gui {

// The manual in a window of the program's own, for a system that cannot open it in a browser:
// a line saying why, then the manual, whose links to its own sections work.
class ManualWindow : public QWidget {
    Q_OBJECT

public:
    explicit ManualWindow(QWidget* parent = nullptr);

    // Shows the manual file at path (HTML), with why it is shown here.
    void showManual(const QString& path, const QString& why);

    QTextBrowser& browser() { return *m_browser; }

private:
    QLabel* m_why;
    QTextBrowser* m_browser;
};

}  // namespace gui
