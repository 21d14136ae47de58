// Draws the real main window offscreen, as it looks after start-up, into a PNG file, or with
// --disk-info the Disk Info dialog showing DRIVE (a mount point), as the user running it sees it:
// fillforge_screenshot OUTPUT.png [--disk-info DRIVE]
#include <QApplication>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QPixmap>
#include <cstdio>
#include <string>

#include "app/program_windows.h"
#include "diskinfo/dialog/drive_list_box.h"
#include "ui/list_view_rows.h"

int main(int argc, char** argv) {
    const bool diskInfo = argc == 4 && std::string(argv[2]) == "--disk-info";
    if (argc != 2 && !diskInfo) {
        std::fprintf(stderr, "usage: fillforge_screenshot OUTPUT.png [--disk-info DRIVE]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    setUpApplication();
    ProgramWindows windows;
    gui::TForm1& Form1 = windows.Form1;
    if (diskInfo) {
        auto* list =
            windows.Form2.findChild<diskinfo::DriveListBox*>(QStringLiteral("JvDriveList1"));
        QListWidgetItem* row = list ? list->rowOf(argv[3]) : nullptr;
        if (!row) {
            std::fprintf(stderr, "%s is not listed\n", argv[3]);
            return 1;
        }
        windows.Form2.show();
        list->setCurrentItem(row);
        QApplication::processEvents();
        const bool saved = windows.Form2.grab().save(QString::fromLocal8Bit(argv[1]), "PNG");
        if (!saved) std::fprintf(stderr, "cannot write %s\n", argv[1]);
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
    if (!Form1.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
