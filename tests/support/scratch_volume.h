#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

// A real small volume made for one test and removed afterwards: a size-limited tmpfs, an ext4
// image on a loop device with a label, or an NTFS or exFAT image on a loop device mounted through
// FUSE (ntfs-3g, exfat-fuse).
// Making one needs root; ready() is false otherwise and skipReason() says why, for GTEST_SKIP().
class ScratchVolume {
public:
    // mountName is the mount point's name inside the volume's fresh work folder
    // (/tmp/fillforge-volume-XXXXXX/, 29 characters), which lets a test choose its length.
    static ScratchVolume tmpfs(std::uint64_t sizeBytes, const std::string& mountName = "mnt");
    static ScratchVolume ext4Image(std::uint64_t sizeBytes, const std::string& label);
    // A sparse image of sizeBytes made by the mkfs command line (the image path is added last),
    // loop-mounted.
    static ScratchVolume image(std::uint64_t sizeBytes, const std::vector<std::string>& mkfs);
    // A btrfs image whose subvolume quotaFolder() is held to quotaBytes by a quota group, owned
    // by the ordinary user: writes there fail with EDQUOT once it is used up, though statfs
    // still shows the whole drive free (as a user's disk quota does on ext4 and xfs).
    static ScratchVolume btrfsWithQuota(std::uint64_t sizeBytes, std::uint64_t quotaBytes);
    // The folder of btrfsWithQuota's quota group.
    std::string quotaFolder() const { return m_mountPoint + "/quota"; }
    // Made with mkntfs, mounted with ntfs-3g (FUSE) with mountOptions ("" for none), e.g.
    // "uid=65534,gid=65534" or "permissions", and labelled label. Its folders can be entered by
    // every user.
    static ScratchVolume ntfsImage(std::uint64_t sizeBytes, const std::string& mountOptions,
                                   const std::string& label = "");
    // Made with mkfs.exfat, mounted with exfat-fuse with mountOptions ("" for none), as a USB
    // stick formatted exFAT is: no user xattrs, and a chmod is taken and ignored.
    static ScratchVolume exfatImage(std::uint64_t sizeBytes, const std::string& mountOptions);
    // A FUSE file system in memory of sizeBytes (tests/support/forgetful_fs.cpp) that takes
    // every chmod and extended attribute and keeps none, as some network and FUSE drives do.
    // Every user may make files there. With takesBytes (0: all of it) it shows sizeBytes free but
    // its files take only takesBytes in all, as a drive that counts room it cannot give: nothing
    // can be reserved there, and a write past them fails with ENOSPC.
    static ScratchVolume forgetfulFuse(std::uint64_t sizeBytes, std::uint64_t takesBytes = 0);

    ScratchVolume(ScratchVolume&& other) noexcept;
    ScratchVolume& operator=(ScratchVolume&&) = delete;
    ~ScratchVolume();

    bool ready() const { return m_ready; }
    const std::string& skipReason() const { return m_skipReason; }
    // The mount point.
    const std::string& mountPoint() const { return m_mountPoint; }
    // The loop device of an NTFS or exFAT image, for outside readers such as ntfsinfo while
    // unmounted.
    const std::string& device() const { return m_device; }

    // Unmounts an NTFS or exFAT image: everything written is then on its device. Empty on success,
    // otherwise why not.
    std::string unmount();

private:
    ScratchVolume() = default;
    // A volume with its work folder and empty mount point made, or the reason it could not be.
    static ScratchVolume withMountPoint(const char* kind, const std::string& mountName = "mnt");
    // Ready and mounted when the mount succeeded (failure empty), otherwise skipped for failure.
    void finishMount(const std::string& failure);
    // An image of a FUSE-driven file system on a loop device: made by mkfs (the image path is
    // added last) and mounted by mountProgram with mountOptions.
    static ScratchVolume fuseImage(const char* kind, std::uint64_t sizeBytes,
                                   std::vector<std::string> mkfs, const std::string& mountProgram,
                                   const std::string& mountOptions);
    // Mounts a FUSE image's device; empty on success, otherwise why not.
    std::string mountFuse();

    bool m_ready = false;
    bool m_mounted = false;
    std::string m_skipReason;
    std::string m_mountPoint;
    std::string m_workFolder;  // holds the mount point and, for an image, the image
    std::string m_device;      // a FUSE image's loop device, set up by the volume itself
    std::vector<std::string> m_fuseMount;  // its mount command, without device and mount point
};

// Waits until the volume at mountPoint has given back the space of the files deleted on it: xfs
// frees a deleted file's blocks later, on a worker of its own, so that its free count may still
// grow after a sync. Freezing the volume waits for all of that; a volume that cannot be frozen
// (FUSE) has freed them already. Needs root.
void waitForDeletedFilesSpace(const std::string& mountPoint);

// The path of name on volume when it could be made, else in fallbackFolder when that lies on a
// tmpfs (the unprivileged round gives its user one as TMPDIR), else empty: a test whose large
// file belongs on a volume of its own still runs where none can be mounted, but never writes
// that file on the machine's disk. Skip the test on empty, with largeFileSkipReason(volume).
std::string fileOnVolumeOr(const ScratchVolume& volume, const std::string& fallbackFolder,
                           const std::string& name);
std::string largeFileSkipReason(const ScratchVolume& volume);

}  // namespace test_support
