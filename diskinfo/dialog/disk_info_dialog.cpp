#include "diskinfo/dialog/disk_info_dialog.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStringList>
#include <cmath>

#include "diskinfo/dialog/fitted_figures.h"
#include "diskinfo/disk_figures_text.h"
#include "ui_disk_info_dialog.h"
#include "window_common/accessible_names.h"
#include "window_common/style_sheet.h"

namespace diskinfo {
namespace {

constexpr int kClientWidth = 223;
constexpr int kClientHeight = 315;

}  // namespace

TForm2::TForm2(DiskProbe& probe, platform::Volumes& volumes, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TForm2>()), m_probe(probe) {
    m_ui->setupUi(this);  // JvDriveList1 makes the dialog's resources available

    // "MS Shell Dlg 2" at 11 pixels, which resolves to Tahoma here; the memo's bold Tahoma and
    // the flat look come from the style sheet.
    QFont dialogFont(QStringLiteral("MS Shell Dlg 2"));
    dialogFont.setPixelSize(11);
    setFont(dialogFont);
    setStyleSheet(window_common::loadStyleSheet(QStringLiteral(":/diskinfo/disk_info.qss")));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClientWidth, kClientHeight);

    m_ui->JvDriveList1->setVolumes(volumes);
    window_common::nameControlsForScreenReaders(*this);

    connectControls();

    FormCreate();
}

void TForm2::connectControls() {
    connect(m_ui->JvDriveList1, &DriveListBox::driveChanged, this, &TForm2::JvDriveList1Change);
    connect(m_ui->FlatButton1, &QPushButton::clicked, this, &TForm2::FlatButton1Click);  // "Ok"
    connect(m_ui->FlatButton2, &QPushButton::clicked, this, &QDialog::reject);           // "Cancel"
}

TForm2::~TForm2() = default;

void TForm2::SetDrive(const std::string& drive) { m_probe.SetDrive(drive); }

void TForm2::ShowDiskFigures() {
    QPlainTextEdit* memo = m_ui->FlatMemo1;
    const std::string drive = m_ui->JvDriveList1->drive();
    QStringList lines;
    for (const std::string& line : diskFiguresLines(drive, m_probe.figures()))
        lines << QString::fromStdString(line);
    // The view less the document's margins, in the memo's own font once its style applies.
    memo->ensurePolished();
    const int margin = static_cast<int>(std::ceil(memo->document()->documentMargin()));
    const QRect view = memo->contentsRect();
    const FittedFigures fitted =
        fitFigures(lines, QString::fromStdString(kDriveLinePrefix), memo->font(),
                   view.width() - 2 * margin, view.height() - 2 * margin);
    memo->setPlainText(fitted.lines.join(QLatin1Char('\n')));
    // The whole path is one hover away when the line shows only its ends.
    memo->setToolTip(fitted.driveShortened ? QString::fromStdString(drive) : QString());
}

void TForm2::chooseDrive(const std::string& drive) {
    // A row that becomes current tells driveChanged, which probes and shows it.
    if (QListWidgetItem* row = m_ui->JvDriveList1->rowOf(drive))
        m_ui->JvDriveList1->setCurrentItem(row, QItemSelectionModel::NoUpdate);
}

void TForm2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TForm2::FormCreate() {
    SetDrive(m_ui->JvDriveList1->drive());
    ShowDiskFigures();
}

void TForm2::FormShow() {
    SetDrive(m_ui->JvDriveList1->drive());
    ShowDiskFigures();
    m_ui->JvDriveList1->clearSelection();
}

void TForm2::JvDriveList1Change() {
    SetDrive(m_ui->JvDriveList1->drive());
    ShowDiskFigures();
}

void TForm2::FlatButton1Click() { accept(); }

}  // namespace diskinfo
