#pragma once

#include <string>
#include <vector>

#include "platform/volumes.h"

namespace test_support {

// The system's volumes, with drives of the test's own added at the end of the list: their
// figures come from the system's queries all the same.
class VolumesWithExtraDrives : public platform::Volumes {
public:
    std::vector<platform::DriveEntry> extra;

    std::string driveOf(const std::string& targetText) override {
        return m_system.driveOf(targetText);
    }
    bool canEnter(const std::string& drive) override { return m_system.canEnter(drive); }
    platform::Result<platform::VolumeInformation> volumeInformation(
        const std::string& drive) override {
        return m_system.volumeInformation(drive);
    }
    platform::Result<platform::ClusterSpace> clusterSpace(const std::string& drive) override {
        return m_system.clusterSpace(drive);
    }
    platform::Result<platform::ExtendedSpace> extendedSpace(const std::string& drive) override {
        return m_system.extendedSpace(drive);
    }
    std::vector<platform::DriveEntry> drives() override {
        std::vector<platform::DriveEntry> listed = m_system.drives();
        listed.insert(listed.end(), extra.begin(), extra.end());
        return listed;
    }

private:
    platform::Volumes& m_system = platform::systemVolumes();
};

}  // namespace test_support
