/*
 * Runs the real main window in a child copy of the test program, so tests can drive several
 * windows on one list file from separate processes. listWindowArguments lays out the command line,
 * and runListWindowProcess reads it back. It builds the window over recorded dialogs, adds the
 * optional row and writes "<name>.ready". It then polls every 5 ms for "<name>.close" before
 * closing the window and leaving the event loop. Every message shown is printed only after the
 * loop ends.
 */
#include "tests/ui/list_window_process.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>
#include <filesystem>

#include "core/run/drive_space.h"
#include "tests/support/fixed_drive_space.h"
#include "tests/support/recording_window.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/control_names.h"
#include "ui/main_window.h"

namespace ui_test {

std::vector<std::string> listWindowArguments(const std::string& testProgram,
                                             const ListWindowRun& run) {
    // The five fields follow the flag in the order runListWindowProcess reads them back; changing
    // one side alone mixes up the paths.
    return {testProgram,  kListWindowArgument, run.programPath, run.configFolder,
            run.rowToAdd, run.signalFolder,    run.name};
}

int runListWindowProcess(const std::vector<std::string>& arguments) {
    // A wrong count answers 2 before any window or list is touched.
    if (arguments.size() != 5) {
        std::fprintf(stderr, "%s needs 5 arguments\n", kListWindowArgument);
        return 2;
    }
    const ListWindowRun run{arguments[0], arguments[1], arguments[2], arguments[3], arguments[4]};
    test_support::FixedDriveSpace drive;  // every drive has room: these windows keep a list
    test_support::RecordingDialogs dialogs;
    gui::MainWindowServices services;
    services.dialogs = &dialogs;
    services.programPath = run.programPath;
    services.configFolder = QString::fromStdString(run.configFolder);
    gui::TForm1 window(drive, services);
    window.show();
    if (!run.rowToAdd.empty()) {
        window.findChild<QLineEdit*>(QString::fromLatin1(kFileNameField))
            ->setText(QString::fromStdString(run.rowToAdd));
        window.findChild<QAbstractButton*>(QString::fromLatin1(kAddToListButton))->click();
    }
    const std::string prefix = run.signalFolder + "/" + run.name;
    // Written only after the row is added, so a parent that waits for this file knows the row is
    // already in the window.
    test_support::writeFile(prefix + ".ready", "");

    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!std::filesystem::exists(prefix + ".close")) return;
        poll.stop();
        // The window is closed while the event loop still runs; quit then ends exec.
        window.close();
        QCoreApplication::quit();
    });
    poll.start(5);
    QCoreApplication::exec();

    // Printed after exec, so the output holds the messages of the whole run, closing included,
    // each followed by kMessageEnd.
    for (const test_support::RecordingDialogs::Shown& shown : dialogs.shown)
        std::printf("%s%c", shown.text.c_str(), kMessageEnd);
    // Answers 1 when the window is still shown after close(), otherwise 0.
    return window.isVisible() ? 1 : 0;
}

}  // namespace ui_test
