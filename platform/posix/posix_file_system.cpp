// The file layer on POSIX: permission bits and user.DOSATTRIB stand for the DOS attributes; on an
// NTFS volume through ntfs-3g the volume's own attribute word holds them instead.
// Targets are looked at without following a link in their last component, opened with
// O_NOFOLLOW | O_NONBLOCK (a FIFO or a device can never block the window) and checked again with
// fstat, and attributes go through the open descriptor, so nothing but the regular file the user
// named is ever written, chmod'ed or tagged.
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/file_attributes.h"
#include "platform/file_system.h"
#include "platform/path_parts.h"
#include "platform/posix/errno_kinds.h"
#include "platform/posix/mount_type.h"
#include "platform/posix/ntfs_attribute_word.h"
#include "platform/posix/protected_targets.h"
#include "platform/posix/volume_naming.h"
#include "platform/posix/write_all.h"
#include "platform/whole_file.h"

namespace platform {
namespace {

constexpr const char* kDosAttributeName = "user.DOSATTRIB";
constexpr std::uint32_t kNtfsCompressed = 0x800;  // FILE_ATTRIBUTE_COMPRESSED
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

// A handle's facts, found by one fstatfs when its file is opened.
constexpr std::uint32_t kOnTmpfs = 1;  // freeAtOpen holds the volume's exact free count
constexpr std::uint32_t kOnFuse = 2;   // may be ntfs-3g: the file's NTFS word is asked for
constexpr std::uint32_t kMadeNew = 4;  // made by createNew: its mode is 0666 less the umask
// A kernel file system of local disks or memory, which keeps every xattr and mode it takes:
// what it took need not be read back.
constexpr std::uint32_t kKeepsWhatItTakes = 8;

bool keepsWhatItTakes(decltype(statfs::f_type) type) {
    switch (type) {
        case TMPFS_MAGIC:
        case EXT4_SUPER_MAGIC:  // ext2 and ext3 too
        case XFS_SUPER_MAGIC:
        case BTRFS_SUPER_MAGIC:
            return true;
        default:
            return false;
    }
}

int fdOf(FileHandle handle) { return static_cast<int>(handle.native); }

// The handle of an open descriptor, with what its volume is (its fstatfs, or nullptr when that
// failed).
FileHandle handleOf(int fd, std::uint32_t facts, const struct statfs* known) {
    FileHandle handle{fd, facts, -1};
    if (known == nullptr) {
        handle.facts |= kOnFuse;  // unknown: the file itself is asked
        return handle;
    }
    const struct statfs& volume = *known;
    if (volume.f_type == TMPFS_MAGIC) {
        handle.facts |= kOnTmpfs;
        handle.freeAtOpen =
            static_cast<std::int64_t>(volume.f_bavail) * static_cast<std::int64_t>(volume.f_bsize);
    } else if (volume.f_type == FUSE_SUPER_MAGIC) {
        handle.facts |= kOnFuse;
    }
    if (keepsWhatItTakes(volume.f_type)) handle.facts |= kKeepsWhatItTakes;
    return handle;
}

// The handle of an open descriptor, with what its volume is.
FileHandle handleOf(int fd, std::uint32_t facts) {
    struct statfs volume {};
    return handleOf(fd, facts, ::fstatfs(fd, &volume) == 0 ? &volume : nullptr);
}

// The process's umask, read once: reading it means setting it, and nothing else here sets it.
mode_t processUmask() {
    static const mode_t mask = [] {
        const mode_t current = ::umask(022);
        ::umask(current);
        return current;
    }();
    return mask;
}

// This process's file size limit (ulimit -f), read once: only the process itself could change
// it, and it does not.
rlim_t processFileSizeLimit() {
    static const rlim_t limit = [] {
        struct rlimit process {};
        return ::getrlimit(RLIMIT_FSIZE, &process) == 0 ? process.rlim_cur : RLIM_INFINITY;
    }();
    return limit;
}

EntryKind kindOfMode(mode_t mode) {
    if (S_ISREG(mode)) return EntryKind::RegularFile;
    if (S_ISLNK(mode)) return EntryKind::SymbolicLink;
    if (S_ISDIR(mode)) return EntryKind::Directory;
    if (S_ISCHR(mode)) return EntryKind::CharacterDevice;
    if (S_ISBLK(mode)) return EntryKind::BlockDevice;
    if (S_ISFIFO(mode)) return EntryKind::Fifo;
    return EntryKind::Socket;
}

// The refusal for an open descriptor that is not a regular file, or nothing.
MaybeError refuseUnlessRegular(int fd, const std::string& path) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return posix::errorOf(errno, OsError::Operation::Open, "open", path);
    if (!S_ISREG(info.st_mode)) return notAFileError(path, kindOfMode(info.st_mode));
    return std::nullopt;
}

// The refusal to write through an open file that is not the named file alone: one with more
// than one name (a hard link here may be another user's file elsewhere), or another user's file
// in a sticky folder, which the kernel's fs.protected_regular would keep from an O_CREAT open.
MaybeError refuseSharedFile(int fd, const std::string& path) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return posix::errorOf(errno, OsError::Operation::Open, "open", path);
    if (info.st_nlink > 1)
        return OsError{OsError::Operation::Open, OsError::Kind::Denied, path,
                       "it has " + std::to_string(info.st_nlink) +
                           " names (hard links), and writing it would change them all"};
    const std::string folder = path.substr(0, fileNameStart(path));
    struct stat folderInfo {};
    if (info.st_uid != ::geteuid() &&
        ::stat(folder.empty() ? "." : folder.c_str(), &folderInfo) == 0 &&
        (folderInfo.st_mode & S_ISVTX) && info.st_uid != folderInfo.st_uid)
        return OsError{OsError::Operation::Open, OsError::Kind::Denied, path,
                       "it is another user's file in a folder others may write"};
    return std::nullopt;
}

// Opens path without following a link there and without blocking, and keeps the descriptor only
// when it is a regular file.
Result<int> openRegular(const std::string& path, int flags, OsError::Operation operation) {
    const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        // Say what is really there when it is the reason (O_NOFOLLOW answers a link with ELOOP,
        // a FIFO without a reader gives ENXIO).
        const int code = errno;
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            if (S_ISLNK(info.st_mode))
                return OsError{operation, OsError::Kind::Link, path, "Is a symbolic link", "open"};
            return notAFileError(path, kindOfMode(info.st_mode));
        }
        return posix::errorOf(code, operation, "open", path);
    }
    if (MaybeError refused = refuseUnlessRegular(fd, path)) {
        ::close(fd);
        return *refused;
    }
    // Only the open had to be non-blocking; the writes to the file are ordinary ones.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Room for a user.DOSATTRIB value read back, and the bits its text ("0x27") stands for.
constexpr std::size_t kDosAttributeRoom = 32;
std::uint32_t dosBitsOfText(const char* text) {
    return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 16));
}

// Writes the bits as user.DOSATTRIB. A file system without user xattrs refuses the tag: that is
// not a failure here (the read-back says what was kept), and noXattrs is set then. A tag that
// already says so is not written again, and none is written for no attributes (Normal) where
// none is: on a full drive (ext4 with 128-byte inodes keeps a tag in a block of its own) that
// write could only fail. A file just made (madeNew) mostly has no tag yet: one that is to get one
// is tagged only-if-untagged (XATTR_CREATE), which answers both in one call, and looked at as
// any other only when that fails (a drive fill tags its file first and again at its end, when
// the file may be read-only or its drive full).
MaybeError setDosAttribute(int fd, std::uint32_t bits, const std::string& path, bool madeNew,
                           bool& noXattrs) {
    char text[16];
    const int length = std::snprintf(text, sizeof text, "0x%x", bits);
    const auto tagged = [&](int flags) {
        if (::fsetxattr(fd, kDosAttributeName, text, static_cast<std::size_t>(length), flags) == 0)
            return true;
        if (errno == ENOTSUP || errno == EPERM) {
            noXattrs = true;
            return true;
        }
        return false;
    };
    if (madeNew && bits != kAttributeNormal && tagged(XATTR_CREATE)) return std::nullopt;
    char there[kDosAttributeRoom] = {};
    const ssize_t found = ::fgetxattr(fd, kDosAttributeName, there, sizeof there - 1);
    if (found == length && std::memcmp(there, text, static_cast<std::size_t>(length)) == 0)
        return std::nullopt;
    if (found < 0 && errno == ENODATA && bits == kAttributeNormal) return std::nullopt;
    if (!tagged(0))
        return posix::errorOf(errno, OsError::Operation::SetAttributes, "setxattr", path);
    return std::nullopt;
}

// The attribute bits the open file keeps now, read back rather than trusted from the calls (a
// FUSE exFAT takes a chmod and ignores it): the NTFS word, or else user.DOSATTRIB, with Read
// Only as the write bits really are when readOnly asks for it.
std::uint32_t keptAttributes(int fd, bool onNtfs, bool readOnly) {
    if (onNtfs) {
        const auto word = posix::ntfsAttributeWordOnFuse(fd);
        return word ? posix::dosBitsOfNtfsWord(*word) & ~kAttributeNormal : 0;
    }
    std::uint32_t bits = 0;
    char text[kDosAttributeRoom] = {};
    if (::fgetxattr(fd, kDosAttributeName, text, sizeof text - 1) > 0)
        bits = dosBitsOfText(text) & ~kAttributeReadOnly;
    struct stat info {};
    if (readOnly && ::fstat(fd, &info) == 0 && (info.st_mode & kWriteBits) == 0)
        bits |= kAttributeReadOnly;
    return bits & ~kAttributeNormal;
}

// The error for attributes asked for that the file's drive did not keep, with the reason: no
// extended attributes, a write permission that does not stay cleared, or neither known.
MaybeError notKeptError(std::uint32_t asked, std::uint32_t kept, bool noXattrs,
                        const std::string& path) {
    const std::uint32_t missing = asked & ~kept & ~kAttributeNormal;
    if (missing == 0) return std::nullopt;
    std::string why;
    if (noXattrs && (missing & ~kAttributeReadOnly)) why = "it keeps no extended attributes";
    if (missing & kAttributeReadOnly)
        why += std::string(why.empty() ? "" : " and ") + "it ignores the write permission";
    if (why.empty()) why = "they did not read back";
    return attributesNotKeptError(path, missing, why);
}

// fallocate for size bytes past nothing, keeping the file's size; 0 or the errno.
int reserve(int fd, std::int64_t size, std::int64_t from = 0) {
    while (::fallocate(fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(from),
                       static_cast<off_t>(size - from)) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

// The errors of a reservation that does not fit: the drive, or this user's quota on it, is full.
bool isNoRoom(int code) { return code == ENOSPC || code == EDQUOT; }

// tmpfs counts its free space exactly (a file there needs no map of its own), and reserving
// space there means zeroing memory pages that the writing then overwrites: a second pass over
// the whole file for nothing. Its room is told from the free count instead, and nothing is held.
bool onTmpfs(FileHandle handle) { return handle.facts & kOnTmpfs; }

class PosixFileSystem : public FileSystem {
public:
    Result<EntryKind> entryKind(const std::string& path) override {
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0) return kindOfMode(info.st_mode);
        if (errno == ENOENT || errno == ENOTDIR) return EntryKind::Missing;
        return posix::errorOf(errno, OsError::Operation::Look, "lstat", path);
    }

    Result<EntryKind> targetKind(const std::string& path) override {
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0) return kindOfMode(info.st_mode);
        if (errno == ENOENT || errno == ENOTDIR) return EntryKind::Missing;
        return posix::errorOf(errno, OsError::Operation::Look, "stat", path);
    }

    MaybeError setAttributes(const std::string& path, std::uint32_t bits) override {
        Result<int> opened = openRegular(path, O_RDONLY, OsError::Operation::SetAttributes);
        if (!opened.ok()) return opened.error();
        MaybeError error = setOpenFileAttributes(handleOf(opened.value(), 0), bits, path);
        ::close(opened.value());
        return error;
    }

    MaybeError setOpenFileAttributes(FileHandle handle, std::uint32_t bits,
                                     const std::string& path) override {
        const int fd = fdOf(handle);
        const bool readOnly = bits & kAttributeReadOnly;
        // A new file is its owner's to write unless the umask says otherwise: then, without Read
        // Only, its mode needs neither a look nor a change.
        const bool newAndWritable = (handle.facts & kMadeNew) && !(processUmask() & S_IWUSR);
        std::optional<mode_t> mode;
        if (readOnly || !newAndWritable) {
            struct stat info {};
            if (::fstat(fd, &info) != 0)
                return posix::errorOf(errno, OsError::Operation::SetAttributes, "chmod", path);
            mode = info.st_mode & 07777;
        }
        const auto applyMode = [&]() -> MaybeError {
            if (!mode) return std::nullopt;
            const mode_t wanted = readOnly ? *mode & ~kWriteBits : *mode | S_IWUSR;
            if (wanted != *mode && ::fchmod(fd, wanted) != 0)
                return posix::errorOf(errno, OsError::Operation::SetAttributes, "chmod", path);
            return std::nullopt;
        };
        // On NTFS the bits go into the volume's own attribute word, which Windows reads; a
        // user.DOSATTRIB there would only be a stray named stream. The write bits still follow
        // Read Only (a mount without permission mapping takes the chmod and keeps its modes).
        const std::optional<std::uint32_t> ntfsWord =
            (handle.facts & kOnFuse) ? posix::ntfsAttributeWordOnFuse(fd) : std::nullopt;
        bool noXattrs = false;
        const auto tag = [&]() -> MaybeError {
            if (ntfsWord)
                return posix::setNtfsAttributeWord(fd, posix::ntfsWordWithDosBits(*ntfsWord, bits),
                                                   path);
            return setDosAttribute(fd, bits, path, handle.facts & kMadeNew, noXattrs);
        };
        // Linux takes a user.* xattr only while the file can be written: tag first, then clear
        // the write bits; to make a file writable, restore them first, then tag.
        if (!readOnly) {
            if (MaybeError error = applyMode()) return error;
        }
        if (MaybeError error = tag()) return error;
        if (readOnly) {
            if (MaybeError error = applyMode()) return error;
        }
        if ((handle.facts & kKeepsWhatItTakes) && !noXattrs) return std::nullopt;
        return notKeptError(bits, keptAttributes(fd, ntfsWord.has_value(), readOnly), noXattrs,
                            path);
    }

    Result<std::uint32_t> attributes(const std::string& path) override {
        if (const auto ntfsWord = posix::ntfsAttributeWordAt(path))
            return posix::dosBitsOfNtfsWord(*ntfsWord);
        char text[kDosAttributeRoom] = {};
        const ssize_t length = ::lgetxattr(path.c_str(), kDosAttributeName, text, sizeof text - 1);
        if (length > 0) return dosBitsOfText(text);
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0)
            return posix::errorOf(errno, OsError::Operation::ReadAttributes, "lstat", path);
        const bool writable = info.st_mode & kWriteBits;
        return writable ? kAttributeNormal : kAttributeReadOnly;
    }

    std::optional<FileSizeLimit> fileSizeLimitFor(const std::string& path,
                                                  std::int64_t size) override {
        std::optional<FileSizeLimit> limit;
        const rlim_t process = processFileSizeLimit();
        if (process != RLIM_INFINITY && size > 0 && static_cast<rlim_t>(size) > process)
            limit = FileSizeLimit{static_cast<std::int64_t>(process),
                                  FileSizeLimit::Reason::ProcessLimit};
        // Only a file past FAT's largest needs the drive asked.
        if (size <= kFatLargestFile || (limit && limit->bytes <= kFatLargestFile)) return limit;
        struct statfs volume {};
        const std::string folder = path.substr(0, fileNameStart(path));
        const std::string existing = folder.empty() ? "." : folder;
        if (::statfs(existing.c_str(), &volume) != 0) return limit;
        // FAT through FUSE (fusefat) keeps the same 32-bit sizes; its mount type names it.
        if (volume.f_type == MSDOS_SUPER_MAGIC ||
            (volume.f_type == FUSE_SUPER_MAGIC &&
             posix::isFatMountType(posix::mountTypeHolding(existing))))
            limit = FileSizeLimit{kFatLargestFile, FileSizeLimit::Reason::FatDrive};
        return limit;
    }

    MaybeError deleteFile(const std::string& path) override {
        if (::unlink(path.c_str()) != 0)
            return posix::errorOf(errno, OsError::Operation::Delete, "unlink", path);
        return std::nullopt;
    }

    Result<FileHandle> createNew(const std::string& path) override {
        // O_EXCL makes nothing but a new regular file: a FIFO, a device or a link (dangling or
        // not) at path fails it with EEXIST, so it can neither block nor be followed.
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) return posix::errorOf(errno, OsError::Operation::Open, "open", path);
        // The one look at the new file's volume says what it is for the writing, and whether
        // the folder's kept answer (protectedTargetRefusal) still holds for it.
        struct statfs volume {};
        const bool known = ::fstatfs(fd, &volume) == 0;
        if (MaybeError refused = known ? posix::refusalOfNewFile(path, volume) : std::nullopt) {
            ::close(fd);
            (void)::unlink(path.c_str());
            return *refused;
        }
        return handleOf(fd, kMadeNew, known ? &volume : nullptr);
    }

    Result<FileHandle> openForRewrite(const std::string& path) override {
        Result<int> opened = openRegular(path, O_WRONLY | O_CREAT, OsError::Operation::Open);
        if (!opened.ok()) return opened.error();
        const int fd = opened.value();
        if (MaybeError refused = refuseSharedFile(fd, path)) {
            ::close(fd);
            return *refused;
        }
        // Truncate only a file that has content. ext4 takes a truncation as "replacing a file"
        // and starts writing back all the data at close; for an empty file that would only
        // delay the end of every run (and a STOP) by the flush of what was written.
        struct stat info {};
        if (::fstat(fd, &info) != 0 || (info.st_size > 0 && ::ftruncate(fd, 0) != 0)) {
            const int code = errno;
            ::close(fd);
            return posix::errorOf(code, OsError::Operation::Open, "open", path);
        }
        return handleOf(fd, 0);
    }

    Result<SpaceReservation> reserveSpace(FileHandle handle, std::int64_t size,
                                          const std::string& path) override {
        if (onTmpfs(handle)) return SpaceReservation{std::min(size, handle.freeAtOpen), true};
        const int fd = fdOf(handle);
        const int result = reserve(fd, size);
        if (result == 0) return SpaceReservation{size, true};
        if (result == EOPNOTSUPP || result == ENOSYS) return SpaceReservation{size, false};
        // A full disk quota is met as a full drive: the room is then what the quota leaves.
        if (!isNoRoom(result))
            return posix::errorOf(result, OsError::Operation::Reserve, "fallocate", path);
        bool byQuota = result == EDQUOT;
        // It does not fit. What a failed fallocate got before it ran out stays allocated: give
        // it back, then find the most that does fit, a block at a time, to say how much there is.
        if (MaybeError error = releaseReservation(handle, path)) return *error;
        struct statfs volume {};
        const std::int64_t block =
            ::fstatfs(fd, &volume) == 0 && volume.f_bsize > 0 ? volume.f_bsize : 4096;
        std::int64_t fits = 0;
        std::int64_t tooMuch = size;
        while (tooMuch - fits > block) {
            const std::int64_t middle = (fits + (tooMuch - fits) / 2) / block * block;
            if (middle <= fits) break;
            const int tried = reserve(fd, middle);
            if (tried != 0 && !isNoRoom(tried))
                return posix::errorOf(tried, OsError::Operation::Reserve, "fallocate", path);
            byQuota = byQuota || tried == EDQUOT;
            (tried == 0 ? fits : tooMuch) = middle;
            if (MaybeError error = releaseReservation(handle, path)) return *error;
        }
        return SpaceReservation{fits, true, byQuota};
    }

    MaybeError keepUncompressed(FileHandle handle, const std::string& path) override {
        if (!(handle.facts & kOnFuse)) return std::nullopt;
        const int fd = fdOf(handle);
        const std::optional<std::uint32_t> word = posix::ntfsAttributeWordOnFuse(fd);
        if (!word || !(*word & kNtfsCompressed)) return std::nullopt;
        // ntfs-3g takes the word without the bit and keeps the file compressed: read it again.
        (void)posix::setNtfsAttributeWord(fd, *word & ~kNtfsCompressed, path);
        const std::optional<std::uint32_t> after = posix::ntfsAttributeWordOnFuse(fd);
        if (!after || !(*after & kNtfsCompressed)) return std::nullopt;
        return OsError{OsError::Operation::SetAttributes, OsError::Kind::Compressed, path,
                       "its folder is compressed and the drive keeps the file so, which would then "
                       "take less room than its bytes; choose a folder that is not compressed"};
    }

    std::int64_t spaceFreedByDeleting(const std::string& path) override {
        // A file with another name keeps its blocks when this one goes.
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1)
            return 0;
        return static_cast<std::int64_t>(info.st_blocks) * 512;
    }

    Result<SpaceReservation> roomForNewFile(const std::string& path, std::int64_t size) override {
        const std::string folder = path.substr(0, fileNameStart(path));
        // A file without a name (O_TMPFILE) is gone with its space when it is closed, whatever
        // ends this process. Where the file system makes none, nothing can be told.
        const int fd =
            ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd < 0) return SpaceReservation{size, false};
        const Result<SpaceReservation> room = reserveSpace(handleOf(fd, 0), size, path);
        ::close(fd);
        return room;
    }

    MaybeError extendReservation(FileHandle handle, std::int64_t from, std::int64_t to,
                                 const std::string& path) override {
        if (to <= from || onTmpfs(handle)) return std::nullopt;
        if (const int result = reserve(fdOf(handle), to, from); result != 0)
            return posix::errorOf(result, OsError::Operation::Reserve, "fallocate", path);
        return std::nullopt;
    }

    MaybeError releaseReservation(FileHandle handle, const std::string& path) override {
        // Truncating to the current size drops the blocks kept past the end.
        struct stat info {};
        if (::fstat(fdOf(handle), &info) != 0 || ::ftruncate(fdOf(handle), info.st_size) != 0)
            return posix::errorOf(errno, OsError::Operation::Reserve, "ftruncate", path);
        return std::nullopt;
    }

    MaybeError writeBytes(FileHandle handle, const char* data, std::size_t size,
                          const std::string& path) override {
        if (const int code = writeAll(fdOf(handle), data, size); code != 0)
            return posix::errorOf(code, OsError::Operation::Write, "write", path);
        return std::nullopt;
    }

    MaybeError settleAllocation(FileHandle handle, const std::string& path) override {
        // tmpfs places every byte as it is written.
        if (onTmpfs(handle)) return std::nullopt;
        while (::fdatasync(fdOf(handle)) != 0) {
            if (errno != EINTR)
                return posix::errorOf(errno, OsError::Operation::Flush, "fsync", path);
        }
        return std::nullopt;
    }

    Result<std::int64_t> volumeFreeBytes(FileHandle handle, const std::string& path) override {
        struct statfs volume {};
        if (::fstatfs(fdOf(handle), &volume) != 0)
            return posix::errorOf(errno, OsError::Operation::MeasureDrive, "statfs", path);
        return static_cast<std::int64_t>(volume.f_bavail) *
               static_cast<std::int64_t>(volume.f_bsize);
    }

    Result<std::int64_t> openFileSize(FileHandle handle, const std::string& path) override {
        struct stat info {};
        if (::fstat(fdOf(handle), &info) != 0)
            return posix::errorOf(errno, OsError::Operation::Look, "fstat", path);
        return static_cast<std::int64_t>(info.st_size);
    }

    MaybeError closeFile(FileHandle handle, const std::string& path) override {
        // Linux releases the descriptor even when close reports an error: never retry it.
        if (::close(fdOf(handle)) != 0 && errno != EINTR)
            return posix::errorOf(errno, OsError::Operation::Close, "close", path);
        return std::nullopt;
    }
};

}  // namespace

bool removalNeedsWritableFile() { return false; }

FileSystem& systemFileSystem() {
    static PosixFileSystem files;
    return files;
}

}  // namespace platform
