#include "diskinfo/dialog/disk_info_dialog.h"

#include <QDir>

#include "ui_disk_info_dialog.h"

namespace diskinfo {

TForm2::TForm2(DiskProbe& probe, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TForm2>()), m_probe(probe) {
    m_ui->setupUi(this);
    FormCreate();
}

TForm2::~TForm2() = default;

void TForm2::FormCreate() { SetDrive(m_probe.driveOf(QDir::currentPath().toStdString())); }

void TForm2::SetDrive(const std::string& drive) { m_probe.SetDrive(drive); }

}  // namespace diskinfo
