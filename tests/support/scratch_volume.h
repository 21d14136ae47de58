#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

// A real small volume made for one test and removed afterwards: a size-limited tmpfs, or an ext4
// image on a loop device with a label. Making one needs root; ready() is false otherwise and
// skipReason() says why, for GTEST_SKIP().
class ScratchVolume {
public:
    // mountName is the mount point's name inside the volume's fresh work folder
    // (/tmp/fillforge-volume-XXXXXX/, 29 characters), which lets a test choose its length.
    static ScratchVolume tmpfs(std::uint64_t sizeBytes, const std::string& mountName = "mnt");
    static ScratchVolume ext4Image(std::uint64_t sizeBytes, const std::string& label);
    // A sparse image of sizeBytes made by the mkfs command line (the image path is added last),
    // loop-mounted.
    static ScratchVolume image(std::uint64_t sizeBytes, const std::vector<std::string>& mkfs);

    ScratchVolume(ScratchVolume&& other) noexcept;
    ScratchVolume& operator=(ScratchVolume&&) = delete;
    ~ScratchVolume();

    bool ready() const { return m_ready; }
    const std::string& skipReason() const { return m_skipReason; }
    // The mount point.
    const std::string& mountPoint() const { return m_mountPoint; }

private:
    ScratchVolume() = default;
    // A volume with its work folder and empty mount point made, or the reason it could not be.
    static ScratchVolume withMountPoint(const char* kind, const std::string& mountName = "mnt");

    bool m_ready = false;
    std::string m_skipReason;
    std::string m_mountPoint;
    std::string m_workFolder;  // holds the mount point and, for ext4, the image
};

}  // namespace test_support
