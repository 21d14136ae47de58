// The windows' tests run on a real QApplication, offscreen unless a platform is chosen. Started
// with --list-window, the program is one main window of its own instead, for the tests that run
// two windows at once; with --filled-drive-window, the real window whose list is on the drive
// it fills.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>
#include <QStyleFactory>
#include <string>
#include <vector>

#include "tests/ui/filled_drive_window_process.h"
#include "tests/ui/list_window_process.h"
#include "ui/program_fonts.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Each test closes its own window; none of them is the program's end.
    QApplication::setQuitOnLastWindowClosed(false);
    gui::loadProgramFonts();
    if (argc > 1 && std::string(argv[1]) == ui_test::kListWindowArgument) {
        return ui_test::runListWindowProcess(std::vector<std::string>(argv + 2, argv + argc));
    }
    if (argc > 1 && std::string(argv[1]) == ui_test::kFilledDriveWindowArgument) {
        return ui_test::runFilledDriveWindowProcess(
            std::vector<std::string>(argv + 2, argv + argc));
    }
    // Nothing a test does may reach the user's own configuration.
    QStandardPaths::setTestModeEnabled(true);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
