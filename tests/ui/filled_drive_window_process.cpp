/*
 * Runs the main window as its own test process. The builder lays out the fields of a
 * FilledDriveWindowRun after the mode argument, and the runner reads them back in that order. The
 * runner wires the window to the system volumes and Disk Info, then drives its controls by object
 * name: it adds rows and fills a file to the drive's free byte count. It writes a ".ready" marker,
 * opens an overwrite box, and writes a ".box" marker once a modal widget shows. The event loop
 * then runs until the window hides.
 */
#include "tests/ui/filled_drive_window_process.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>
#include <filesystem>

#include "diskinfo/dialog/disk_info_dialog.h"
#include "diskinfo/disk_probe.h"
#include "platform/volumes.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/control_names.h"
#include "ui/int64_spin_box.h"
#include "ui/main_window.h"
#include "ui/stop_signal_watch.h"

namespace ui_test {

std::vector<std::string> filledDriveWindowArguments(const std::string& testProgram,
                                                    const FilledDriveWindowRun& run) {
    // The runner unpacks these in this same order, starting from programPath, so any reordering
    // here must be matched there.
    return {testProgram,    kFilledDriveWindowArgument, run.programPath,  run.rowBeforeFill,
            run.fillTarget, run.rowAfterFill,           run.signalFolder, run.name};
}

int runFilledDriveWindowProcess(const std::vector<std::string>& arguments) {
    if (arguments.size() != 6) {
        std::fprintf(stderr, "%s needs 6 arguments\n", kFilledDriveWindowArgument);
        // Exit codes: 2 for a wrong argument count, 3 when the drive's free space can't be read,
        // and 1 when the window is still visible at the end. Otherwise the window's own status is
        // returned.
        return 2;
    }
    const FilledDriveWindowRun run{arguments[0], arguments[1], arguments[2],
                                   arguments[3], arguments[4], arguments[5]};
    platform::Volumes& volumes = platform::systemVolumes();
    diskinfo::DiskProbe probe(volumes);
    gui::MainWindowServices services;
    services.programPath = run.programPath;
    gui::TForm1 window(probe, services);
    diskinfo::TForm2 diskInfo(probe, volumes);
    window.setDiskInfoDialog(&diskInfo);
    gui::StopSignalWatch stopSignals(window);
    window.show();

    const auto control = [&window](const char* name) {
        return window.findChild<QWidget*>(QString::fromLatin1(name));
    };
    const auto addRow = [&](const std::string& path) {
        if (path.empty()) return;
        qobject_cast<QLineEdit*>(control(kFileNameField))->setText(QString::fromStdString(path));
        qobject_cast<QAbstractButton*>(control(kAddToListButton))->click();
    };
    addRow(run.rowBeforeFill);
    if (!run.fillTarget.empty()) {
        const platform::Result<platform::ExtendedSpace> space =
            volumes.extendedSpace(volumes.driveOf(run.fillTarget));
        if (!space.ok()) return 3;
        qobject_cast<QLineEdit*>(control(kFileNameField))
            ->setText(QString::fromStdString(run.fillTarget));
        qobject_cast<gui::Int64SpinBox*>(control(kFileSizeField))
            ->setValue(static_cast<qint64>(space.value().freeBytesAvailable));
        qobject_cast<QAbstractButton*>(control(kBytesUnit))->click();
        qobject_cast<QAbstractButton*>(control(kCreateFileButton))->click();
    }
    addRow(run.rowAfterFill);
    const std::string prefix = run.signalFolder + "/" + run.name;
    test_support::writeFile(prefix + ".ready", "");

    // A box that waits for an answer: "File Allready Exist !!" for the file just made.
    qobject_cast<QCheckBox*>(control(kOverWriteBox))->setChecked(false);
    // The zero timer delays the click until exec runs, so the modal box it opens doesn't block
    // before the poll starts.
    QTimer::singleShot(
        0, &window, [&] { qobject_cast<QAbstractButton*>(control(kCreateFileButton))->click(); });
    QTimer poll;
    bool boxSeen = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // boxSeen makes sure the ".box" marker is written only once.
        if (!boxSeen && QApplication::activeModalWidget() != nullptr) {
            boxSeen = true;
            test_support::writeFile(prefix + ".box", "");
        }
        // The 5 ms poll ends the loop once the window is hidden, so its exit status can be
        // returned.
        if (!window.isVisible()) QCoreApplication::quit();
    });
    poll.start(5);
    QCoreApplication::exec();
    return window.isVisible() ? 1 : window.exitStatus();
}

}  // namespace ui_test
