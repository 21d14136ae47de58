#pragma once

#include <cstdint>
#include <string>

namespace core {

// The drive figures the single-file command needs; the window fills it with the Disk Info
// dialog's probe.
class DriveSpace {
public:
    virtual ~DriveSpace() = default;
    // The drive holding a target text.
    virtual std::string driveOf(const std::string& targetText) = 0;
    // Refreshes the figures for drive; a drive that cannot be entered keeps the old ones.
    virtual void SetDrive(const std::string& drive) = 0;
    virtual std::int64_t FreeBytes() const = 0;
};

}  // namespace core
