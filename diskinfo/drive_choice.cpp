/*
 * Chooses which drive a drive list makes current after listing.
 */
#include "diskinfo/drive_choice.h"

#include <algorithm>

namespace diskinfo {

std::string driveToShow(const std::vector<platform::DriveEntry>& drives,
                        const std::string& previous, const std::string& currentFolderDrive) {
    // An empty drive counts as unlisted, so an empty previous or current-folder drive falls
    // through to the next choice.
    const auto listed = [&drives](const std::string& drive) {
        return !drive.empty() && std::any_of(drives.begin(), drives.end(),
                                             [&drive](const platform::DriveEntry& entry) {
                                                 return entry.drive == drive;
                                             });
    };
    if (listed(previous)) {
        return previous;
    }
    if (listed(currentFolderDrive)) {
        return currentFolderDrive;
    }
    // For example, drives / and /mnt/a, with a previous drive that is no longer listed and an
    // empty folder drive, give /; no drives give empty.
    return drives.empty() ? std::string() : drives.front().drive;
}

}  // namespace diskinfo
