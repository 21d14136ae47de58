#pragma once

#include <QListWidget>
#include <atomic>
#include <memory>
#include <string>

#include "platform/mount_watch.h"
#include "platform/volumes.h"

namespace diskinfo {

// The Disk Info dialog's drive list JvDriveList1: the mounted volumes a user would pick from, one
// row each with its display name and an icon for its kind, 37 pixels high. The current row is
// the current drive; selection is separate and may be cleared while a drive stays current. The
// list rebuilds itself when a volume is mounted or unmounted.
class DriveListBox : public QListWidget {
    Q_OBJECT

public:
    explicit DriveListBox(QWidget* parent = nullptr);
    ~DriveListBox() override;

    // Lists volumes' drives, the drive of the current folder current when listed, otherwise the
    // first, and starts watching the mount table. volumes must outlive the list.
    void setVolumes(platform::Volumes& volumes);

    // The current drive (a mount point); empty when nothing is listed.
    std::string drive() const;

    // The row showing drive; null when it is not listed.
    QListWidgetItem* rowOf(const std::string& drive) const;

    // Lists the drives again. The current drive stays where it is still listed; otherwise the
    // drive of the current folder or the first becomes current and driveChanged is sent.
    void rebuild();

    // The icon a row of kind shows.
    static QIcon iconOf(platform::DriveKind kind);

    static constexpr int kItemHeight = 37;

signals:
    // The current drive has changed: the user chose another row, or it left the list.
    void driveChanged();

private:
    void currentRowChanged();

    platform::Volumes* m_volumes = nullptr;
    std::unique_ptr<platform::MountWatch> m_watch;
    // A rebuild the watch asked for waits on the window's thread: a burst of mounts (or a watch
    // gone wrong) asks for one, not one per call.
    std::atomic<bool> m_rebuildWaiting = false;
    bool m_rebuilding = false;
    bool m_listed = false;        // rebuild() has run once
    std::string m_reportedDrive;  // the current drive as driveChanged last told it
};

}  // namespace diskinfo
