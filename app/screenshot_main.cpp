// Draws the real main window offscreen, as it looks after start-up, into a PNG file, or with
// --disk-info the Disk Info dialog showing DRIVE (a mount point), as the user running it sees it;
// --dark draws them under a dark colour scheme, as a dark Fusion palette of the desktop gives:
// fillforge_screenshot OUTPUT.png [--dark] [--disk-info DRIVE]
#include <QApplication>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QPalette>
#include <QPixmap>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/program_windows.h"
#include "diskinfo/dialog/drive_list_box.h"
#include "ui/list_view_rows.h"

namespace {

// The colours of a dark desktop scheme (those of qt6ct's "darker"), light text on dark grounds.
QPalette darkPalette() {
    QPalette dark;
    const QColor ground(0x42, 0x42, 0x42), text(0xe0, 0xe0, 0xe0), field(0x2b, 0x2b, 0x2b);
    for (const auto& [role, colour] : {std::pair{QPalette::Window, ground},
                                       {QPalette::WindowText, text},
                                       {QPalette::Base, field},
                                       {QPalette::AlternateBase, ground},
                                       {QPalette::Text, text},
                                       {QPalette::Button, ground},
                                       {QPalette::ButtonText, text},
                                       {QPalette::Highlight, QColor(0x12, 0x88, 0x8e)},
                                       {QPalette::HighlightedText, QColor(Qt::white)},
                                       {QPalette::ToolTipBase, field},
                                       {QPalette::ToolTipText, text}})
        dark.setColor(role, colour);
    return dark;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool dark = arguments.size() > 1 && arguments[1] == "--dark";
    if (dark) arguments.erase(arguments.begin() + 1);
    const bool diskInfo = arguments.size() == 3 && arguments[1] == "--disk-info";
    if (arguments.size() != 1 && !diskInfo) {
        std::fprintf(stderr,
                     "usage: fillforge_screenshot OUTPUT.png [--dark] [--disk-info DRIVE]\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(arguments[0]);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    setUpApplication();
    if (dark) QApplication::setPalette(darkPalette());
    ProgramWindows windows;
    gui::TForm1& Form1 = windows.Form1;
    if (diskInfo) {
        auto* list =
            windows.Form2.findChild<diskinfo::DriveListBox*>(QStringLiteral("JvDriveList1"));
        QListWidgetItem* row = list ? list->rowOf(arguments[2]) : nullptr;
        if (!row) {
            std::fprintf(stderr, "%s is not listed\n", arguments[2].c_str());
            return 1;
        }
        windows.Form2.show();
        list->setCurrentItem(row);
        QApplication::processEvents();
        const bool saved = windows.Form2.grab().save(output, "PNG");
        if (!saved) std::fprintf(stderr, "cannot write %s\n", arguments[0].c_str());
        return saved ? 0 : 1;
    }
    if (auto* target = Form1.findChild<QLineEdit*>(QStringLiteral("FlatEdit2"))) {
        target->setText(QStringLiteral("/home/user/test/fill.bin"));
    }
    // A few rows, the way a list looks after "Create File(s)" wrote them.
    Form1.rows().setRows({{"/home/user/test/log0.txt", "5", "M", "ARH", true},
                          {"/home/user/test/log1.txt", "5", "M", "ARH", true},
                          {"/home/user/test/big.bin", "2", "G", "A", false},
                          {"/home/user/test/tiny.bin", "1000", "B", "", true}});
    Form1.state().HighlightIndex = 3;
    Form1.show();
    QApplication::processEvents();
    if (!Form1.grab().save(output, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", arguments[0].c_str());
        return 1;
    }
    return 0;
}
