#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/os_error.h"

namespace platform {

// An open file of the file layer: the system's handle, and what the layer found out about the
// file and its volume when it opened it, so that later calls on the file need not ask again.
// Only the layer that opened it reads what it holds.
struct FileHandle {
    std::intptr_t native = -1;
    std::uint32_t facts = 0;  // the opening layer's own flags
    // The volume's free bytes when the file was opened, where the layer keeps them; else -1.
    std::int64_t freeAtOpen = -1;

    bool isOpen() const { return native >= 0; }
    bool operator==(const FileHandle& other) const { return native == other.native; }
    bool operator<(const FileHandle& other) const { return native < other.native; }
};

// What is at a path's last component, a link there not followed.
enum class EntryKind {
    Missing,
    RegularFile,
    SymbolicLink,
    Directory,
    CharacterDevice,
    BlockDevice,
    Fifo,
    Socket,
};

// What reserving space for a file found out.
struct SpaceReservation {
    // The bytes there is room for: the size asked for when it fits, less when it does not (the
    // most that could be reserved). When nothing could be told, the size asked for.
    std::int64_t room = 0;
    // False when the file system cannot reserve space (ext2, ntfs-3g): room then tells nothing.
    bool known = true;
    // The room is short because this user's disk quota is used up, not the drive.
    bool byQuota = false;
};

// The largest file that can be made at a path, and why there is a limit at all.
struct FileSizeLimit {
    enum class Reason {
        FatDrive,      // FAT keeps a file's size in 32 bits: 4 GiB less one byte
        ProcessLimit,  // this process's file size limit (ulimit -f, RLIMIT_FSIZE)
    };
    std::int64_t bytes = 0;
    Reason reason = Reason::FatDrive;
};

// The largest file FAT12, FAT16 and FAT32 can hold.
inline constexpr std::int64_t kFatLargestFile = 4294967295;

// True for what a creation may replace: nothing, a regular file or a link (which is replaced
// itself, never followed).
bool isReplaceable(EntryKind kind);

// Why a target that isReplaceable is still not to be replaced or written: it lies on a kernel
// pseudo file system (proc, sysfs, debugfs, securityfs, cgroup, configfs, efivarfs, devtmpfs,
// ...), whose files are the system's settings; or it is a symbolic link (kind) that belongs to
// another user or lies in a system folder (/etc/resolv.conf, /dev/stdout), which replacing would
// break for everyone. The refusal says what it is and how to write through it on purpose.
// Nothing when there is no such reason. Looks, touches nothing.
MaybeError protectedTargetRefusal(const std::string& path, EntryKind kind);

// True where a read-only file cannot be removed until it is made writable (Windows); POSIX
// removes it as it is, and then nothing but the removal is done to the old file.
bool removalNeedsWritableFile();

// The refusal for a target that is something other than a file, e.g.
// "/dev/sdb" is a block device, not a file.
OsError notAFileError(const std::string& path, EntryKind kind);

// The error of kind NotKept for the attribute bits missing that a drive did not keep, and
// why: "the drive does not keep H and S (why)".
OsError attributesNotKeptError(const std::string& path, std::uint32_t missing,
                               const std::string& why);

// The file operations the writer needs, one call each, so that tests can watch or fail any of them.
// Nothing here writes, changes the mode of or tags anything through a symbolic link, and nothing
// but a regular file is ever opened for writing.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // True when a regular file (symlinks followed) exists at path; false for folders and nothing.
    // Unless overridden: what targetKind says.
    virtual bool isRegularFile(const std::string& path);

    // What is at path (lstat). A missing folder part also gives Missing.
    virtual Result<EntryKind> entryKind(const std::string& path) = 0;
    // What path leads to (stat, links followed); Missing also for a dangling link.
    virtual Result<EntryKind> targetKind(const std::string& path) = 0;

    // True when files can be created in folder by this process (permissions, read-only mounts
    // and unchangeable folders all count). Unless overridden: platform::folderIsWritable.
    virtual bool folderIsWritable(const std::string& folder);

    // Sets the DOS attribute bits of the regular file at path (a link there is refused): see
    // setOpenFileAttributes. The file is opened for reading to reach it.
    [[nodiscard]] virtual MaybeError setAttributes(const std::string& path, std::uint32_t bits) = 0;

    // Sets the DOS attribute bits of an open file: read-only through the write permission bits,
    // all of them in the user.DOSATTRIB extended attribute. The extended attribute is written while
    // the file is writable (Linux refuses it on a file its owner cannot write), so the write bits
    // are cleared after it and restored before it. On an NTFS volume (ntfs-3g) the bits go into
    // the volume's own attribute word instead of user.DOSATTRIB, its other bits kept. What the
    // file keeps is then read back: letters asked for that the drive did not keep (no user
    // xattrs, a chmod taken and ignored) give an error of call "attributes" that names them and
    // why, after everything that could be set was. path is only for the error value.
    [[nodiscard]] virtual MaybeError setOpenFileAttributes(FileHandle handle, std::uint32_t bits,
                                                           const std::string& path) = 0;

    // Reads back the DOS attribute bits (from the NTFS attribute word on an NTFS volume, else from
    // user.DOSATTRIB, or the write bits when it is absent); Normal (0x80) when none is set.
    virtual Result<std::uint32_t> attributes(const std::string& path) = 0;

    // The limit a file of size bytes at path would go past (its folder's drive, this process),
    // or nothing when it is within every limit but the room there is. Looks, touches nothing;
    // costs no call to the system for a file under 4 GiB unless this process has a limit.
    virtual std::optional<FileSizeLimit> fileSizeLimitFor(const std::string& path,
                                                          std::int64_t size) = 0;

    // The bytes the drive gets back when the file at path is deleted: what a regular file with
    // no other name (hard link) takes there; 0 for anything else. Looks, touches nothing.
    // Unless overridden: 0.
    virtual std::int64_t spaceFreedByDeleting(const std::string& path);

    // Whether a new file of size bytes beside path (in its folder) would find room, found by
    // reserving that space for a file without a name that goes again at once: what the drive
    // and this user's disk quota allow, which the free count does not show. Touches nothing at
    // path. Unless overridden, and where it cannot be told: unknown.
    virtual Result<SpaceReservation> roomForNewFile(const std::string& path, std::int64_t size);

    // Removes the directory entry at path; a link is removed itself.
    [[nodiscard]] virtual MaybeError deleteFile(const std::string& path) = 0;

    // Makes a new regular file at path and opens it for writing, in one call; fails, with
    // EEXIST, when anything is at path already (a dangling link too), and touches nothing then.
    virtual Result<FileHandle> createNew(const std::string& path) = 0;

    // Opens the regular file at path for writing (creating it when missing), truncated to zero
    // length. A link, folder, device, FIFO or socket at path is refused and left as it was; the
    // open never blocks. On POSIX a file with more than one name (a hard link may be another
    // user's file elsewhere), or another user's file in a sticky folder (fs.protected_regular),
    // is refused too, untouched.
    virtual Result<FileHandle> openForRewrite(const std::string& path) = 0;

    // Makes the open, still empty file one its drive stores as written, not compressed, where
    // the drive lets it (a file made in an NTFS folder that compresses). An error of call
    // "compression" when the file stays compressed: it could not fill its drive. Unless
    // overridden: nothing to do.
    [[nodiscard]] virtual MaybeError keepUncompressed(FileHandle handle, const std::string& path);

    // Reserves disk space for the first size bytes of the open file, its size unchanged, so that a
    // run that cannot fit is refused before it writes. When size does not fit, the answer's room
    // is the most that could be reserved, and nothing more than before is kept reserved. On tmpfs,
    // whose free count is exact, the room comes from that count and nothing is held.
    virtual Result<SpaceReservation> reserveSpace(FileHandle handle, std::int64_t size,
                                                  const std::string& path) = 0;

    // Reserves the bytes from..to of the open file as reserveSpace does, with no search for the
    // room when they do not fit: for moving a reservation ahead, where only the new part costs.
    [[nodiscard]] virtual MaybeError extendReservation(FileHandle handle, std::int64_t from,
                                                       std::int64_t to,
                                                       const std::string& path) = 0;

    // Gives back what was reserved past the open file's end, so a cut file takes no more space
    // than its size.
    [[nodiscard]] virtual MaybeError releaseReservation(FileHandle handle,
                                                        const std::string& path) = 0;

    // Writes all of data with as few write(2) calls as the kernel allows (short writes and EINTR
    // are continued). path is only for the error value.
    [[nodiscard]] virtual MaybeError writeBytes(FileHandle handle, const char* data,
                                                std::size_t size, const std::string& path) = 0;

    // Waits until the drive has placed the open file's bytes, so that its free count is final:
    // a drive that places written bytes later (ext4's delayed allocation) may find it needs a
    // block less than it held back for them. Unless overridden: nothing to wait for.
    [[nodiscard]] virtual MaybeError settleAllocation(FileHandle handle, const std::string& path);

    // The bytes still free to this user on the open file's volume.
    virtual Result<std::int64_t> volumeFreeBytes(FileHandle handle, const std::string& path) = 0;

    // The open file's size in bytes.
    virtual Result<std::int64_t> openFileSize(FileHandle handle, const std::string& path) = 0;

    // Closes the handle; the handle is gone afterwards even when an error is returned.
    [[nodiscard]] virtual MaybeError closeFile(FileHandle handle, const std::string& path) = 0;
};

// The operating system's file layer; lives for the whole program.
FileSystem& systemFileSystem();

}  // namespace platform
