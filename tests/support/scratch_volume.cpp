/*
 * Builds throwaway mounted volumes for tests by running external tools and a few system calls,
 * each factory starting from withMountPoint, which checks for root and makes a fresh work folder
 * holding an empty mount point. Image-backed kinds then make a sparse file there, format it with a
 * mkfs command and mount it, either with a loop mount or, for FUSE drivers, through a losetup
 * device. Each step runs only if the previous ones succeeded, and the first failure text becomes
 * the skip reason. The destructor undoes only what was set up: unmount, loop device, work folder.
 */
#include "tests/support/scratch_volume.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "tests/support/as_user.h"
#include "tests/support/run_tool.h"

namespace test_support {
namespace {

// A sparse file of sizeBytes at path: only what mkfs and the test write takes space. Empty on
// success, otherwise why not.
std::string makeSparseFile(const std::string& path, std::uint64_t sizeBytes) {
    // O_TRUNC empties a reused path; ftruncate then sets the length without writing data, so
    // blocks are allocated only when written.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(sizeBytes)) != 0) {
        // errno is read before close, which could change it, so the reason names the failing open
        // or ftruncate.
        const std::string reason = std::strerror(errno);
        if (fd >= 0) {
            close(fd);
        }
        return "cannot make the image file: " + reason;
    }
    close(fd);
    return {};
}

}  // namespace

ScratchVolume ScratchVolume::withMountPoint(const char* kind, const std::string& mountName) {
    ScratchVolume volume;
    // Checked first, so an unprivileged run makes nothing and only reports the skip.
    if (geteuid() != 0) {
        volume.m_skipReason = std::string("mounting a scratch ") + kind + " needs root";
        return volume;
    }
    // mkdtemp replaces the six X's in place, so the template must be a writable array.
    char folder[] = "/tmp/fillforge-volume-XXXXXX";
    if (!mkdtemp(folder)) {
        volume.m_skipReason = "mkdtemp failed: " + std::string(std::strerror(errno));
        return volume;
    }
    volume.m_workFolder = folder;
    volume.m_mountPoint = volume.m_workFolder + "/" + mountName;
    // A failed mkdir leaves m_workFolder set, so the destructor still removes the folder mkdtemp
    // made.
    if (mkdir(volume.m_mountPoint.c_str(), 0755) != 0) {
        volume.m_skipReason = "mkdir failed: " + std::string(std::strerror(errno));
    }
    return volume;
}

void ScratchVolume::finishMount(const std::string& failure) {
    // A non-empty failure leaves m_ready and m_mounted false, so the destructor does not try to
    // unmount.
    if (!failure.empty()) {
        m_skipReason = failure;
        return;
    }
    m_ready = true;
    m_mounted = true;
}

ScratchVolume ScratchVolume::tmpfs(std::uint64_t sizeBytes, const std::string& mountName) {
    ScratchVolume volume = withMountPoint("tmpfs", mountName);
    if (!volume.m_skipReason.empty()) {
        return volume;
    }
    // The size option caps the tmpfs at sizeBytes; runTool's empty answer on success lets
    // finishMount mark it ready.
    volume.finishMount(runTool({"mount", "-t", "tmpfs", "-o", "size=" + std::to_string(sizeBytes),
                                "tmpfs", volume.m_mountPoint}));
    return volume;
}

ScratchVolume ScratchVolume::ext4Image(std::uint64_t sizeBytes, const std::string& label) {
    return image(sizeBytes, {"mkfs.ext4", "-q", "-F", "-L", label});
}

ScratchVolume ScratchVolume::image(std::uint64_t sizeBytes, const std::vector<std::string>& mkfs) {
    // The kind in a skip reason is the formatter's name, e.g. "mkfs.ext4 image".
    ScratchVolume volume = withMountPoint((mkfs.front() + " image").c_str());
    if (!volume.m_skipReason.empty()) {
        return volume;
    }
    const std::string image = volume.m_workFolder + "/volume.img";
    std::string failure = makeSparseFile(image, sizeBytes);
    if (failure.empty()) {
        // The caller's command is copied, and the image path goes last as the device to format.
        std::vector<std::string> command = mkfs;
        command.push_back(image);
        failure = runTool(command);
    }
    if (failure.empty()) {
        // A plain loop mount lets the kernel manage the loop device, so m_device stays empty for
        // these images.
        failure = runTool({"mount", "-o", "loop", image, volume.m_mountPoint});
    }
    volume.finishMount(failure);
    return volume;
}

ScratchVolume ScratchVolume::btrfsWithQuota(std::uint64_t sizeBytes, std::uint64_t quotaBytes) {
    ScratchVolume volume = image(sizeBytes, {"mkfs.btrfs", "-q", "-f"});
    if (!volume.ready()) return volume;
    const std::string folder = volume.quotaFolder();
    std::string failure = runTool({"btrfs", "quota", "enable", volume.m_mountPoint});
    // Each quota step runs only when all before it succeeded.
    if (failure.empty()) failure = runTool({"btrfs", "subvolume", "create", folder});
    if (failure.empty())
        failure = runTool({"btrfs", "qgroup", "limit", std::to_string(quotaBytes), folder});
    // The subvolume is created by root, so it is handed to the ordinary user the tests write as.
    if (failure.empty() && chown(folder.c_str(), kOrdinaryUser, kOrdinaryGroup) != 0)
        failure = "chown failed: " + std::string(std::strerror(errno));
    if (!failure.empty()) {
        // The image stays mounted and is still cleaned up by the destructor; only readiness is
        // withdrawn.
        volume.m_ready = false;
        volume.m_skipReason = "btrfs quota group: " + failure;
    }
    return volume;
}

ScratchVolume ScratchVolume::ntfsImage(std::uint64_t sizeBytes, const std::string& mountOptions,
                                       const std::string& label) {
    // -F: the image is not a block device; -f: no zeroing of the sparse image.
    std::vector<std::string> mkntfs{"mkntfs", "-q", "-F", "-f"};
    // The label flags are added only for a non-empty label, before fuseImage appends the image
    // path.
    if (!label.empty()) mkntfs.insert(mkntfs.end(), {"-L", label});
    return fuseImage("NTFS image", sizeBytes, mkntfs, "ntfs-3g", mountOptions);
}

ScratchVolume ScratchVolume::exfatImage(std::uint64_t sizeBytes, const std::string& mountOptions) {
    return fuseImage("exFAT image", sizeBytes, {"mkfs.exfat"}, "mount.exfat-fuse", mountOptions);
}

ScratchVolume ScratchVolume::forgetfulFuse(std::uint64_t sizeBytes, std::uint64_t takesBytes) {
    ScratchVolume volume = withMountPoint("forgetful FUSE volume");
    if (!volume.m_skipReason.empty()) {
        return volume;
    }
#ifdef FILLFORGE_FORGETFUL_FS
    if (access("/dev/fuse", R_OK | W_OK) != 0) {
        volume.m_skipReason =
            "FUSE is not available: /dev/fuse: " + std::string(std::strerror(errno));
        return volume;
    }
    // The program goes into the background once the volume is mounted, and ends with it.
    std::vector<std::string> command{FILLFORGE_FORGETFUL_FS, std::to_string(sizeBytes),
                                     volume.m_mountPoint};
    // With takesBytes 0 the third argument is left out.
    if (takesBytes != 0) command.push_back(std::to_string(takesBytes));
    std::string failure = runTool(command);
    // mkdtemp makes the work folder 0700; opening it to 0755 lets other users reach the mount
    // point inside.
    if (failure.empty() && chmod(volume.m_workFolder.c_str(), 0755) != 0) {
        failure = "chmod failed: " + std::string(std::strerror(errno));
    }
    volume.finishMount(failure);
#else
    (void)sizeBytes;
    (void)takesBytes;
    // Without that build definition the volume is only skipped, and the unused parameters are cast
    // to void.
    volume.m_skipReason = "built without libfuse3-dev, so without the forgetful FUSE volume";
#endif
    return volume;
}

ScratchVolume ScratchVolume::fuseImage(const char* kind, std::uint64_t sizeBytes,
                                       std::vector<std::string> mkfs,
                                       const std::string& mountProgram,
                                       const std::string& mountOptions) {
    ScratchVolume volume = withMountPoint(kind);
    if (!volume.m_skipReason.empty()) {
        return volume;
    }
    // Checked before any image is made, so a machine without FUSE access creates nothing.
    if (access("/dev/fuse", R_OK | W_OK) != 0) {
        volume.m_skipReason =
            "FUSE is not available: /dev/fuse: " + std::string(std::strerror(errno));
        return volume;
    }
    const std::string image = volume.m_workFolder + "/volume.img";
    std::string failure = makeSparseFile(image, sizeBytes);
    if (failure.empty()) {
        mkfs.push_back(image);
        failure = runTool(mkfs);
    }
    // A loop device, as a USB disk is a block device: the driver then mounts it as fuseblk,
    // whose unmount waits until the driver has written everything out.
    std::string device;
    if (failure.empty()) {
        failure = runTool({"losetup", "--find", "--show", image}, &device);
        // The device is stored even if the mount fails, so the destructor still releases it;
        // substr drops losetup's trailing newline, e.g. "/dev/loop3\n" becomes "/dev/loop3".
        volume.m_device = device.substr(0, device.find('\n'));
    }
    // Kept without device and mount point so that mountFuse can rebuild the full command, for a
    // later remount too.
    volume.m_fuseMount = {mountProgram};
    if (!mountOptions.empty()) {
        volume.m_fuseMount.insert(volume.m_fuseMount.end(), {"-o", mountOptions});
    }
    if (failure.empty()) {
        failure = volume.mountFuse();
    }
    if (failure.empty() && chmod(volume.m_workFolder.c_str(), 0755) != 0) {
        failure = "chmod failed: " + std::string(std::strerror(errno));
    }
    if (!failure.empty()) {
        volume.m_skipReason = failure;
        return volume;
    }
    volume.m_ready = true;
    return volume;
}

std::string ScratchVolume::unmount() {
    // Flags of 0 make a busy volume fail rather than detach, so the caller gets the reason.
    if (umount2(m_mountPoint.c_str(), 0) != 0) {
        return "umount failed: " + std::string(std::strerror(errno));
    }
    m_mounted = false;
    return {};
}

std::string ScratchVolume::mountFuse() {
    std::vector<std::string> argv = m_fuseMount;
    argv.insert(argv.end(), {m_device, m_mountPoint});
    std::string failure = runTool(argv);
    // m_mounted follows the outcome, which tells the destructor whether an unmount is due.
    m_mounted = failure.empty();
    return failure;
}

// The moved-from volume keeps empty paths and false flags, so its destructor unmounts, detaches
// and removes nothing.
ScratchVolume::ScratchVolume(ScratchVolume&& other) noexcept
    : m_ready(std::exchange(other.m_ready, false)),
      m_mounted(std::exchange(other.m_mounted, false)),
      m_skipReason(std::move(other.m_skipReason)),
      m_mountPoint(std::exchange(other.m_mountPoint, {})),
      m_workFolder(std::exchange(other.m_workFolder, {})),
      m_device(std::exchange(other.m_device, {})),
      m_fuseMount(std::move(other.m_fuseMount)) {}

void waitForDeletedFilesSpace(const std::string& mountPoint) {
    // FIFREEZE and FITHAW of <linux/fs.h>, which clashes with <sys/mount.h>.
    constexpr unsigned long kFreeze = _IOWR('X', 119, int);
    constexpr unsigned long kThaw = _IOWR('X', 120, int);
    const int fd = open(mountPoint.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    // The thaw follows only a successful freeze; a volume that refuses, like an unopenable path,
    // returns at once without waiting.
    if (ioctl(fd, kFreeze, 0) == 0) {
        ioctl(fd, kThaw, 0);
    }
    close(fd);
}

std::string fileOnVolumeOr(const ScratchVolume& volume, const std::string& fallbackFolder,
                           const std::string& name) {
    if (volume.ready()) {
        return volume.mountPoint() + "/" + name;
    }
    struct statfs fallback {};
    // A failed statfs counts as not a tmpfs, so the answer is then empty.
    if (statfs(fallbackFolder.c_str(), &fallback) == 0 && fallback.f_type == TMPFS_MAGIC) {
        return fallbackFolder + "/" + name;
    }
    return {};
}

std::string largeFileSkipReason(const ScratchVolume& volume) {
    // Extends the volume's own skip reason, so it reads as why neither place could be used.
    return volume.skipReason() +
           ", and the test folder is not on a tmpfs: its large file is "
           "not written on the machine's disk";
}

ScratchVolume::~ScratchVolume() {
    // A normal unmount is tried first; detaching is only the fallback.
    if (m_mounted && umount2(m_mountPoint.c_str(), 0) != 0) {
        // Busy (a file a failed test left open): detach it; the kernel frees it when let go.
        umount2(m_mountPoint.c_str(), MNT_DETACH);
    }
    if (!m_device.empty()) {
        // Still held (a detached mount): the kernel releases the loop device when let go.
        runTool({"losetup", "-d", m_device});
    }
    if (!m_workFolder.empty()) {
        std::error_code ignored;
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::filesystem::remove_all(m_workFolder, ignored);
    }
}

}  // namespace test_support
