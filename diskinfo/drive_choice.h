#pragma once

#include <string>
#include <vector>

#include "platform/volumes.h"

namespace diskinfo {

// The drive a drive list makes current after (re)listing drives: the drive it had when that is
// still listed, otherwise the drive of the current folder when listed, otherwise the first;
// empty when nothing is listed. At load there is no drive before, so previous is empty.
std::string driveToShow(const std::vector<platform::DriveEntry>& drives,
                        const std::string& previous, const std::string& currentFolderDrive);

}  // namespace diskinfo
