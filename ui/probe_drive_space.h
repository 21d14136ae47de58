#pragma once

#include "core/drive_space.h"
#include "diskinfo/disk_probe.h"

namespace ui {

// The single-file command's view of the drives, answered by the Disk Info dialog's probe, so the
// figures it refreshes are the ones the dialog shows.
class ProbeDriveSpace : public core::DriveSpace {
public:
    explicit ProbeDriveSpace(diskinfo::DiskProbe& probe) : m_probe(probe) {}

    std::string driveOf(const std::string& targetText) override {
        return m_probe.driveOf(targetText);
    }
    void SetDrive(const std::string& drive) override { m_probe.SetDrive(drive); }
    std::int64_t FreeBytes() const override { return m_probe.FreeBytes(); }

private:
    diskinfo::DiskProbe& m_probe;
};

}  // namespace ui
