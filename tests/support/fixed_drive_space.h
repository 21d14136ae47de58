#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/drive_space.h"

namespace test_support {

// Drive figures fixed by the test: freeBytes free (1 TiB unless set) on every drive, the drive
// of a target is driveOfTarget's answer ("/" unless set), and every drive a command asked to
// refresh is kept in drivesSet.
class FixedDriveSpace : public core::DriveSpace {
public:
    std::int64_t freeBytes = std::int64_t{1} << 40;
    std::function<std::string(const std::string&)> driveOfTarget = [](const std::string&) {
        return std::string("/");
    };
    std::vector<std::string> drivesSet;

    std::string driveOf(const std::string& targetText) override {
        return driveOfTarget(targetText);
    }
    void SetDrive(const std::string& drive) override { drivesSet.push_back(drive); }
    std::int64_t FreeBytes() const override { return freeBytes; }
};

}  // namespace test_support
