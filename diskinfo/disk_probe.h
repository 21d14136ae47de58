#pragma once

#include <cstdint>
#include <string>

#include "core/run/drive_space.h"
#include "diskinfo/disk_figures.h"
#include "platform/volumes.h"

namespace diskinfo {

// Keeps DiskFigures and refreshes them for a drive, and measures the room for a target. One lives
// for the whole program, shared by the Disk Info dialog and the single-file command; the
// dialog's figures stay under a drive that cannot be entered, the command's answer does not.
class DiskProbe : public core::DriveSpace {
public:
    explicit DiskProbe(platform::Volumes& volumes);

    // True when the drive's root folder can be entered.
    bool ProbeDrive(const std::string& drive);

    // Refreshes the figures for drive, as the Disk Info dialog shows them. A drive that cannot
    // be entered leaves every figure as it was; a query that fails for a drive that could be
    // entered empties the figures it feeds.
    void SetDrive(const std::string& drive);

    // The drive holding a target text (see platform::Volumes::driveOf).
    std::string driveOf(const std::string& targetText) override;

    // The room for a new file at targetText: the figure of the drive of its folder, measured
    // now, which also become the probe's figures (as SetDrive). A drive that cannot be entered
    // or measured answers no figure, and never the figure of the drive probed before.
    core::DriveRoom roomFor(const std::string& targetText) override;

    const DiskFigures& figures() const { return m_figures; }
    std::int64_t FreeBytes() const { return m_figures.FreeBytes; }

private:
    platform::Volumes& m_volumes;
    DiskFigures m_figures;
};

}  // namespace diskinfo
