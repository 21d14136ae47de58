#pragma once

#include "core/drive_space.h"
#include "diskinfo/disk_probe.h"

namespace diskinfo {

// The creation commands' view of the drives, answered by a DiskProbe: in the window the Disk
// Info dialog's, so the figures it refreshes are the ones the dialog shows; in fillforge-cli its
// own. probe must outlive it.
class ProbeDriveSpace : public core::DriveSpace {
public:
    explicit ProbeDriveSpace(DiskProbe& probe) : m_probe(probe) {}

    std::string driveOf(const std::string& targetText) override {
        return m_probe.driveOf(targetText);
    }
    void SetDrive(const std::string& drive) override { m_probe.SetDrive(drive); }
    std::int64_t FreeBytes() const override { return m_probe.FreeBytes(); }

private:
    DiskProbe& m_probe;
};

}  // namespace diskinfo
