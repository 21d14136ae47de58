#pragma once

#include <cstdint>
#include <string>

#include "core/drive_space.h"
#include "diskinfo/disk_figures.h"
#include "platform/volumes.h"

namespace diskinfo {

// Keeps DiskFigures and refreshes them for a drive. One lives for the whole program, shared by the
// Disk Info dialog and the single-file command.
class DiskProbe : public core::DriveSpace {
public:
    explicit DiskProbe(platform::Volumes& volumes);

    // True when the drive's root folder can be entered.
    bool ProbeDrive(const std::string& drive);

    // Refreshes the figures for drive. A drive that cannot be entered leaves every figure as it
    // was; a query that fails for a drive that could be entered empties the figures it feeds.
    void SetDrive(const std::string& drive) override;

    // The drive holding a target text (see platform::Volumes::driveOf).
    std::string driveOf(const std::string& targetText) override;

    const DiskFigures& figures() const { return m_figures; }
    std::int64_t FreeBytes() const override { return m_figures.FreeBytes; }

private:
    platform::Volumes& m_volumes;
    DiskFigures m_figures;
};

}  // namespace diskinfo
