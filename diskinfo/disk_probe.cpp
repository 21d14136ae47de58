#include "diskinfo/disk_probe.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "diskinfo/largest_new_file.h"

namespace diskinfo {
namespace {

constexpr std::uint64_t kMiB = 1048576;

std::int64_t asFreeBytes(std::uint64_t bytes) {
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(std::min(bytes, kMax));
}

// A drive's space as the memo shows it: the largest new file, the free space and the size.
struct Space {
    std::uint64_t fileBytes;
    std::uint64_t freeBytes;
    std::uint64_t totalBytes;
};

// Fills the four space figures from space, or empties them when its query failed, so that no
// figure is left from the drive probed before.
void setSpaceFigures(DiskFigures& figures, const std::optional<Space>& space) {
    if (!space) {
        figures.FreeBytes = 0;
        figures.FreeBytesText.clear();
        figures.FreeSpaceText.clear();
        figures.TotalSpaceText.clear();
        return;
    }
    figures.FreeBytes = asFreeBytes(space->fileBytes);
    figures.FreeBytesText = std::to_string(space->fileBytes);
    figures.FreeSpaceText = std::to_string(space->freeBytes / kMiB);
    figures.TotalSpaceText = std::to_string(space->totalBytes / kMiB);
}

// The figures of a drive that could be entered, measured now. A failed query empties what it
// feeds, so that no figure is left from the drive probed before; spaceError then tells why the
// space figures are empty.
DiskFigures measuredFigures(platform::Volumes& volumes, const std::string& drive,
                            platform::MaybeError& spaceError) {
    DiskFigures figures;
    figures.rootPath = drive;
    if (const auto info = volumes.volumeInformation(drive); info.ok()) {
        figures.VolumeName = info.value().volumeName;
        figures.serial = info.value().serial;
        figures.SerialText = serialTextOf(figures.serial);
        figures.FileSystemName = info.value().fileSystemName;
    }

    const auto clusters = volumes.clusterSpace(drive);
    if (clusters.ok()) figures.clusters = clusters.value();

    if (spaceFromByteQuery(figures.FileSystemName)) {
        // The space this user may fill, from the byte query.
        const auto extended = volumes.extendedSpace(drive);
        if (!extended.ok()) {
            spaceError = extended.error();
            setSpaceFigures(figures, std::nullopt);
            return figures;
        }
        figures.extended = extended.value();
        const std::uint64_t available = freeBytesOf(figures);
        setSpaceFigures(figures, Space{available, available, figures.extended.totalBytes});
        return figures;
    }

    // Every other file system: free clusters times the cluster size. The byte query is not made,
    // so its raw figures are not left from another drive either.
    if (!clusters.ok()) {
        spaceError = clusters.error();
        setSpaceFigures(figures, std::nullopt);
        return figures;
    }
    const std::uint64_t bytesPerCluster =
        static_cast<std::uint64_t>(figures.clusters.bytesPerSector) *
        figures.clusters.sectorsPerCluster;
    // The byte figure is what one new file can really have, so that a file of exactly that size
    // fits (see largestNewFileBytes); the MiB figures stay the plain space.
    const std::uint64_t fileBytes =
        largestNewFileBytes(figures.FileSystemName, bytesPerCluster, figures.clusters.freeClusters,
                            figures.clusters.totalClusters);
    setSpaceFigures(figures, Space{fileBytes, freeBytesOf(figures),
                                   figures.clusters.totalClusters * bytesPerCluster});
    return figures;
}

}  // namespace

DiskProbe::DiskProbe(platform::Volumes& volumes) : m_volumes(volumes) {}

bool DiskProbe::ProbeDrive(const std::string& drive) { return m_volumes.canEnter(drive); }

void DiskProbe::SetDrive(const std::string& drive) {
    if (!ProbeDrive(drive)) {
        return;
    }
    platform::MaybeError spaceError;
    m_figures = measuredFigures(m_volumes, drive, spaceError);
}

core::DriveRoom DiskProbe::roomFor(const std::string& targetText) {
    core::DriveRoom room;
    room.drive = driveOf(targetText);
    if (!ProbeDrive(room.drive)) return room;
    DiskFigures figures = measuredFigures(m_volumes, room.drive, room.error);
    if (!room.error) room.freeBytes = figures.FreeBytes;
    // The drive's figures are the probe's now, as after SetDrive.
    m_figures = std::move(figures);
    return room;
}

std::string DiskProbe::driveOf(const std::string& targetText) {
    return m_volumes.driveOf(targetText);
}

}  // namespace diskinfo
