#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "diskinfo/disk_probe.h"

namespace Ui {
class TForm2;
}

namespace diskinfo {

// The Disk Info dialog Form2. Created hidden at start-up, after the main window; its FormCreate
// gives the probe's figures first values for the drive of the current folder. The probe is the
// program's one DiskProbe and must outlive the dialog.
class TForm2 : public QDialog {
    Q_OBJECT

public:
    explicit TForm2(DiskProbe& probe, QWidget* parent = nullptr);
    ~TForm2() override;

    // Refreshes the probe's figures for drive (a mount point); a drive that cannot be entered
    // keeps the previous figures.
    void SetDrive(const std::string& drive);

    DiskProbe& probe() { return m_probe; }

private:
    void FormCreate();

    std::unique_ptr<Ui::TForm2> m_ui;
    DiskProbe& m_probe;
};

}  // namespace diskinfo
