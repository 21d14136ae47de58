#pragma once

#include <string>
#include <vector>

#include "diskinfo/disk_figures.h"

namespace diskinfo {

// How the memo's first line begins; the drive's path follows.
inline constexpr const char* kDriveLinePrefix = "Drive         ";

// The Disk Info memo's eight lines for the drive shown and the figures: drive, volume name and
// serial, a blank line, free and total MiB, a blank line, the free byte count. The drive is the
// drive list's current one, which need not be the drive the figures come from.
std::vector<std::string> diskFiguresLines(const std::string& drive, const DiskFigures& figures);

// The eight lines joined by line feeds, as the memo holds them.
std::string diskFiguresText(const std::string& drive, const DiskFigures& figures);

}  // namespace diskinfo
