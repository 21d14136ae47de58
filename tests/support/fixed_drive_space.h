#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/run/drive_space.h"

namespace test_support {

// Drive figures fixed by the test: freeBytes free (1 TiB unless set) on every drive, the drive
// of a target is driveOfTarget's answer ("/" unless set), and every drive a command asked the
// room of is kept in drivesAsked.
class FixedDriveSpace : public core::DriveSpace {
public:
    std::int64_t freeBytes = std::int64_t{1} << 40;
    std::function<std::string(const std::string&)> driveOfTarget = [](const std::string&) {
        return std::string("/");
    };
    std::vector<std::string> drivesAsked;

    std::string driveOf(const std::string& targetText) override {
        return driveOfTarget(targetText);
    }
    core::DriveRoom roomFor(const std::string& targetText) override {
        core::DriveRoom room{driveOf(targetText), freeBytes, {}};
        drivesAsked.push_back(room.drive);
        return room;
    }
};

}  // namespace test_support
