#include "tests/support/scratch_volume.h"

#include "tests/support/child_process.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

namespace test_support {
namespace {

// Runs a tool with its arguments (no shell, so paths need no quoting). Empty on success,
// otherwise one line saying why it failed, taken from the tool's error output where it has one.
std::string runTool(const std::vector<std::string>& argv) {
    const ChildResult result = runChild(argv);
    if (result.exitStatus == 0) {
        return {};
    }
    if (result.exitStatus == 127) {
        return argv[0] + " is not installed";
    }
    const std::string errorText = result.errors.substr(0, result.errors.find('\n'));
    return argv[0] + " failed" + (errorText.empty() ? std::string() : ": " + errorText);
}

}  // namespace

ScratchVolume ScratchVolume::withMountPoint(const char* kind) {
    ScratchVolume volume;
    if (geteuid() != 0) {
        volume.m_skipReason = std::string("mounting a scratch ") + kind + " needs root";
        return volume;
    }
    char folder[] = "/tmp/fillforge-volume-XXXXXX";
    if (!mkdtemp(folder)) {
        volume.m_skipReason = "mkdtemp failed: " + std::string(std::strerror(errno));
        return volume;
    }
    volume.m_workFolder = folder;
    volume.m_mountPoint = volume.m_workFolder + "/mnt";
    if (mkdir(volume.m_mountPoint.c_str(), 0755) != 0) {
        volume.m_skipReason = "mkdir failed: " + std::string(std::strerror(errno));
    }
    return volume;
}

ScratchVolume ScratchVolume::tmpfs(std::uint64_t sizeBytes) {
    ScratchVolume volume = withMountPoint("tmpfs");
    if (!volume.m_skipReason.empty()) {
        return volume;
    }
    const std::string failure =
        runTool({"mount", "-t", "tmpfs", "-o", "size=" + std::to_string(sizeBytes), "tmpfs",
                 volume.m_mountPoint});
    if (!failure.empty()) {
        volume.m_skipReason = failure;
        return volume;
    }
    volume.m_ready = true;
    return volume;
}

ScratchVolume ScratchVolume::ext4Image(std::uint64_t sizeBytes, const std::string& label) {
    ScratchVolume volume = withMountPoint("ext4 image");
    if (!volume.m_skipReason.empty()) {
        return volume;
    }
    const std::string image = volume.m_workFolder + "/volume.img";
    // A sparse image: only what mkfs and the test write takes space.
    const int fd = open(image.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(sizeBytes)) != 0) {
        volume.m_skipReason = "cannot make the image file: " + std::string(std::strerror(errno));
        if (fd >= 0) {
            close(fd);
        }
        return volume;
    }
    close(fd);
    std::string failure = runTool({"mkfs.ext4", "-q", "-F", "-L", label, image});
    if (failure.empty()) {
        failure = runTool({"mount", "-o", "loop", image, volume.m_mountPoint});
    }
    if (!failure.empty()) {
        volume.m_skipReason = failure;
        return volume;
    }
    volume.m_ready = true;
    return volume;
}

ScratchVolume::ScratchVolume(ScratchVolume&& other) noexcept
    : m_ready(std::exchange(other.m_ready, false)),
      m_skipReason(std::move(other.m_skipReason)),
      m_mountPoint(std::exchange(other.m_mountPoint, {})),
      m_workFolder(std::exchange(other.m_workFolder, {})) {}

ScratchVolume::~ScratchVolume() {
    if (m_ready && umount2(m_mountPoint.c_str(), 0) != 0) {
        // Busy (a file a failed test left open): detach it; the kernel frees it when let go.
        umount2(m_mountPoint.c_str(), MNT_DETACH);
    }
    if (!m_workFolder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_workFolder, ignored);
    }
}

}  // namespace test_support
