#include "diskinfo/dialog/drive_list_box.h"

#include <QDir>
#include <QStyledItemDelegate>

#include "diskinfo/drive_choice.h"
#include "window_common/window_log.h"

// The drive icons and the dialog's style sheet live in this library's resources; a static
// library needs them named once so that the linker keeps them.
static void initDiskInfoResources() { Q_INIT_RESOURCE(disk_info); }

namespace diskinfo {
namespace {

constexpr int kDriveRole = Qt::UserRole;

// Draws rows as the list's style does, each DriveListBox::kItemHeight pixels high.
class FixedHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(DriveListBox::kItemHeight);
        return size;
    }
};

}  // namespace

DriveListBox::DriveListBox(QWidget* parent) : QListWidget(parent) {
    initDiskInfoResources();
    setItemDelegate(new FixedHeightDelegate(this));
    setUniformItemSizes(true);
    setIconSize(QSize(16, 16));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(this, &QListWidget::currentItemChanged, this, &DriveListBox::currentRowChanged);
}

DriveListBox::~DriveListBox() {
    m_watch.reset();  // ends its thread while the list it posts to is still whole
}

void DriveListBox::setVolumes(platform::Volumes& volumes) {
    m_volumes = &volumes;
    rebuild();

    // A list that cannot watch still lists; it only misses volumes that come and go.
    // The watch calls from its own thread: the list is rebuilt on the window's.
    auto watch = platform::watchMounts([this] {
        if (m_rebuildWaiting.exchange(true)) return;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_rebuildWaiting = false;
                rebuild();
            },
            Qt::QueuedConnection);
    });
    if (!watch.ok()) {
        qCInfo(lcWindow) << "drive list not watching mounts:"
                         << QString::fromStdString(watch.error().describe());
        return;
    }
    m_watch = std::move(watch.value());
}

std::string DriveListBox::drive() const {
    const QListWidgetItem* item = currentItem();
    return item ? item->data(kDriveRole).toString().toStdString() : std::string();
}

QListWidgetItem* DriveListBox::rowOf(const std::string& drive) const {
    const QString wanted = QString::fromStdString(drive);
    for (int row = 0; row < count(); ++row) {
        if (item(row)->data(kDriveRole).toString() == wanted) {
            return item(row);
        }
    }
    return nullptr;
}

void DriveListBox::rebuild() {
    if (m_volumes == nullptr) {
        return;
    }
    const std::vector<platform::DriveEntry> drives = m_volumes->drives();
    const std::string previous = drive();
    const bool wasSelected = currentItem() != nullptr && currentItem()->isSelected();
    const std::string current =
        driveToShow(drives, previous, m_volumes->driveOf(QDir::currentPath().toStdString()));

    m_rebuilding = true;
    clear();
    for (const platform::DriveEntry& entry : drives) {
        auto* item = new QListWidgetItem(iconOf(entry.kind),
                                         QString::fromStdString(entry.displayName), this);
        item->setData(kDriveRole, QString::fromStdString(entry.drive));
        item->setToolTip(QString::fromStdString(entry.drive));
        if (entry.drive == current) {
            setCurrentItem(item, wasSelected ? QItemSelectionModel::ClearAndSelect
                                             : QItemSelectionModel::NoUpdate);
        }
    }
    m_rebuilding = false;

    const bool changed = m_listed && current != m_reportedDrive;
    m_listed = true;
    m_reportedDrive = current;
    if (changed) {
        emit driveChanged();
    }
}

QIcon DriveListBox::iconOf(platform::DriveKind kind) {
    switch (kind) {
        case platform::DriveKind::Fixed:
            return QIcon(QStringLiteral(":/diskinfo/icons/drive_fixed.svg"));
        case platform::DriveKind::Removable:
            return QIcon(QStringLiteral(":/diskinfo/icons/drive_removable.svg"));
        case platform::DriveKind::Remote:
            return QIcon(QStringLiteral(":/diskinfo/icons/drive_remote.svg"));
        case platform::DriveKind::RamDisk:
            return QIcon(QStringLiteral(":/diskinfo/icons/drive_ram.svg"));
        case platform::DriveKind::Unknown:
            break;
    }
    return QIcon(QStringLiteral(":/diskinfo/icons/drive_unknown.svg"));
}

void DriveListBox::currentRowChanged() {
    if (m_rebuilding) {
        return;  // rebuild() tells what became of the current drive once the rows are back
    }
    const std::string current = drive();
    if (current == m_reportedDrive) {
        return;
    }
    m_reportedDrive = current;
    emit driveChanged();
}

}  // namespace diskinfo
