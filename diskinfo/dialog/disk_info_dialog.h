#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>
#include <string>

#include "diskinfo/disk_probe.h"
#include "platform/volumes.h"

class QShowEvent;

namespace Ui {
class TForm2;
}

namespace diskinfo {

// The Disk Info dialog Form2: a drive list, the chosen drive's figures in a memo, and "Ok", after
// which the main window takes the free byte count of the drive probed last from the probe.
// Created hidden at start-up, after the main window; its FormCreate gives the probe's figures
// first values for the list's current drive. The probe (the program's one DiskProbe) and the
// volumes the list shows must outlive the dialog.
class TForm2 : public QDialog {
    Q_OBJECT

public:
    TForm2(DiskProbe& probe, platform::Volumes& volumes, QWidget* parent = nullptr);
    ~TForm2() override;

    // Refreshes the probe's figures for drive (a mount point); a drive that cannot be entered
    // keeps the previous figures.
    void SetDrive(const std::string& drive);

    // Rewrites the memo: the list's current drive, then the figures of the drive probed last.
    void ShowDiskFigures();

    // Makes drive (a mount point) the list's current drive, probed and shown, when it is listed;
    // the list stays as it is otherwise.
    void chooseDrive(const std::string& drive);

    DiskProbe& probe() { return m_probe; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The list's current drive probed and shown.
    void FormCreate();
    // Each showing: the current drive probed and shown, and no row left selected.
    void FormShow();
    // Every control's signal to its handler, in one table.
    void connectControls();

    // The handlers keep their controls' names; the comment is the control's caption.
    void JvDriveList1Change();  // another drive chosen in the drive list
    // The dialog closes with OK: the probe's free byte count is the one to take.
    void FlatButton1Click();  // "Ok"
    // "Cancel" (FlatButton2) closes the dialog with Cancel: QDialog::reject.

    std::unique_ptr<Ui::TForm2> m_ui;
    DiskProbe& m_probe;
};

}  // namespace diskinfo
