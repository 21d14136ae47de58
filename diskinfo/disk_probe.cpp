#include "diskinfo/disk_probe.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>

#include "diskinfo/largest_new_file.h"

namespace diskinfo {
namespace {

constexpr std::uint64_t kMiB = 1048576;

std::string upperAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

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

}  // namespace

DiskProbe::DiskProbe(platform::Volumes& volumes) : m_volumes(volumes) {}

bool DiskProbe::ProbeDrive(const std::string& drive) { return m_volumes.canEnter(drive); }

void DiskProbe::SetDrive(const std::string& drive) {
    if (!ProbeDrive(drive)) {
        return;
    }
    DiskFigures& figures = m_figures;
    figures.rootPath = drive;

    // A failed query empties what it feeds, so no figure is left from the drive probed before.
    if (const auto info = m_volumes.volumeInformation(drive); info.ok()) {
        figures.VolumeName = info.value().volumeName;
        figures.serial = info.value().serial;
        figures.SerialText = serialTextOf(figures.serial);
        figures.FileSystemName = info.value().fileSystemName;
    } else {
        figures.VolumeName.clear();
        figures.serial = 0;
        figures.SerialText.clear();
        figures.FileSystemName.clear();
    }

    const auto clusters = m_volumes.clusterSpace(drive);
    figures.clusters = clusters.ok() ? clusters.value() : platform::ClusterSpace{};

    if (upperAscii(figures.FileSystemName) == "FAT32") {
        // FAT32: the space this user may fill, from the byte query.
        const auto extended = m_volumes.extendedSpace(drive);
        if (!extended.ok()) {
            figures.extended = {};
            setSpaceFigures(figures, std::nullopt);
            return;
        }
        figures.extended = extended.value();
        const std::uint64_t available = figures.extended.freeBytesAvailable;
        setSpaceFigures(figures, Space{available, available, figures.extended.totalBytes});
        return;
    }

    // Every other file system: free clusters times the cluster size. The byte query is not made,
    // so its raw figures are not left from another drive either.
    figures.extended = {};
    if (!clusters.ok()) {
        setSpaceFigures(figures, std::nullopt);
        return;
    }
    const std::uint64_t bytesPerCluster =
        static_cast<std::uint64_t>(figures.clusters.bytesPerSector) *
        figures.clusters.sectorsPerCluster;
    const std::uint64_t freeBytes = figures.clusters.freeClusters * bytesPerCluster;
    // The byte figure is what one new file can really have, so that a file of exactly that size
    // fits (see largestNewFileBytes); the MiB figures stay the plain space.
    const std::uint64_t fileBytes =
        largestNewFileBytes(figures.FileSystemName, bytesPerCluster, figures.clusters.freeClusters,
                            figures.clusters.totalClusters);
    setSpaceFigures(figures,
                    Space{fileBytes, freeBytes, figures.clusters.totalClusters * bytesPerCluster});
}

std::string DiskProbe::driveOf(const std::string& targetText) {
    return m_volumes.driveOf(targetText);
}

}  // namespace diskinfo
