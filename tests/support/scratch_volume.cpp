#include "tests/support/scratch_volume.h"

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
    int errorPipe[2];
    if (pipe2(errorPipe, O_CLOEXEC) != 0) {
        return "pipe failed: " + std::string(std::strerror(errno));
    }
    const pid_t child = fork();
    if (child < 0) {
        close(errorPipe[0]);
        close(errorPipe[1]);
        return "fork failed: " + std::string(std::strerror(errno));
    }
    if (child == 0) {
        dup2(errorPipe[1], STDERR_FILENO);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
        }
        std::vector<char*> args;
        for (const std::string& arg : argv) {
            args.push_back(const_cast<char*>(arg.c_str()));
        }
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(errorPipe[1]);
    std::string errorText;
    char chunk[512];
    for (ssize_t got; (got = read(errorPipe[0], chunk, sizeof chunk)) != 0;) {
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            break;
        }
        errorText.append(chunk, static_cast<std::size_t>(got));
    }
    close(errorPipe[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return {};
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        return argv[0] + " is not installed";
    }
    const std::size_t end = errorText.find('\n');
    errorText = errorText.substr(0, end);
    return argv[0] + " failed" + (errorText.empty() ? std::string() : ": " + errorText);
}

}  // namespace

ScratchVolume ScratchVolume::withMountPoint(const char* kind, const std::string& mountName) {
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
    volume.m_mountPoint = volume.m_workFolder + "/" + mountName;
    if (mkdir(volume.m_mountPoint.c_str(), 0755) != 0) {
        volume.m_skipReason = "mkdir failed: " + std::string(std::strerror(errno));
    }
    return volume;
}

ScratchVolume ScratchVolume::tmpfs(std::uint64_t sizeBytes, const std::string& mountName) {
    ScratchVolume volume = withMountPoint("tmpfs", mountName);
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
    return image(sizeBytes, {"mkfs.ext4", "-q", "-F", "-L", label});
}

ScratchVolume ScratchVolume::image(std::uint64_t sizeBytes, const std::vector<std::string>& mkfs) {
    ScratchVolume volume = withMountPoint((mkfs.front() + " image").c_str());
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
    std::vector<std::string> command = mkfs;
    command.push_back(image);
    std::string failure = runTool(command);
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
