#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/os_error.h"

namespace core {

// The room for a new file at one target, measured for that target alone.
struct DriveRoom {
    std::string drive;  // the drive holding the target's folder; empty when none was found
    // The most bytes a new file there can hold; empty when the drive could not be measured.
    std::optional<std::int64_t> freeBytes;
    // Why not, when the drive could be entered but a query of its space failed; none when the
    // drive itself could not be entered.
    platform::MaybeError error;
};

// The drives' room as the creation commands ask for it; the window and the command line answer
// with Disk Info's probe.
class DriveSpace {
public:
    virtual ~DriveSpace() = default;
    // The drive holding a target text: the drive of the target's folder. A link at the target is
    // not followed, as the writer replaces the link itself.
    virtual std::string driveOf(const std::string& targetText) = 0;
    // The room on the drive of targetText's folder, measured now: that drive's figure, or that
    // it could not be measured; never the figures of a drive asked before.
    virtual DriveRoom roomFor(const std::string& targetText) = 0;
};

}  // namespace core
