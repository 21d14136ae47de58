// The file layer on Windows: the four attributes are the file's own (FileBasicInfo on the open
// handle), space is reserved as the file's allocation (FileAllocationInfo). Targets are opened
// without following a reparse point in their last component, and only a file the system calls a
// disk file is ever written: a device (NUL, CON, COM1 ...), a pipe or a folder is refused.
#include <windows.h>
#include <winioctl.h>

#include <algorithm>
#include <vector>

#include "platform/file_attributes.h"
#include "platform/file_system.h"
#include "platform/whole_file.h"
#include "platform/win32/error_kinds.h"
#include "platform/win32/file_handles.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

constexpr DWORD kShareReadOnly = FILE_SHARE_READ;
// What the writer's opens ask for: the data, and the attributes on the same handle.
constexpr DWORD kWriteAccess = GENERIC_WRITE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES;

HANDLE nativeOf(FileHandle handle) { return reinterpret_cast<HANDLE>(handle.native); }

FileHandle handleOf(HANDLE native) {
    return FileHandle{reinterpret_cast<std::intptr_t>(native), 0, -1};
}

// The refusal of an open handle that is not a regular file, or nothing: an error of the open,
// whatever the file was opened for.
MaybeError refuseUnlessRegular(HANDLE handle, const std::string& path) {
    constexpr OsError::Operation operation = OsError::Operation::Open;
    const DWORD type = GetFileType(handle);
    if (type == FILE_TYPE_CHAR) return notAFileError(path, EntryKind::CharacterDevice);
    if (type == FILE_TYPE_PIPE) return notAFileError(path, EntryKind::Fifo);
    if (type != FILE_TYPE_DISK) return notAFileError(path, EntryKind::BlockDevice);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info))
        return win32::lastError(operation, "GetFileInformationByHandle", path);
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return notAFileError(path, EntryKind::Directory);
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return OsError{operation, OsError::Kind::Link, path, "Is a symbolic link"};
    return std::nullopt;
}

// Opens the regular file at path without following a reparse point there; a device name is
// refused before anything is opened.
Result<HANDLE> openRegular(const std::string& path, DWORD access, DWORD disposition,
                           OsError::Operation operation) {
    const std::wstring full = win32::systemPath(path);
    if (win32::isDevicePath(full)) return notAFileError(path, EntryKind::CharacterDevice);
    const HANDLE handle =
        CreateFileW(full.c_str(), access, kShareReadOnly, nullptr, disposition,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        // Say what is really there when it is the reason (a folder answers "access denied").
        DWORD kindCode = 0;
        const EntryKind kind = win32::entryKindAt(full, kindCode);
        if (kind != EntryKind::Missing && kind != EntryKind::RegularFile &&
            kind != EntryKind::SymbolicLink)
            return notAFileError(path, kind);
        return win32::errorOf(code, operation, "CreateFileW", path);
    }
    if (MaybeError refused = refuseUnlessRegular(handle, path)) {
        CloseHandle(handle);
        return *refused;
    }
    return handle;
}

Result<FILE_BASIC_INFO> basicInfo(HANDLE handle, const std::string& path) {
    FILE_BASIC_INFO info{};
    if (!GetFileInformationByHandleEx(handle, FileBasicInfo, &info, sizeof info))
        return win32::lastError(OsError::Operation::SetAttributes, "GetFileInformationByHandleEx",
                                path);
    return info;
}

// Sets the allocation of the open file to size bytes; 0 or the Win32 error.
DWORD allocate(HANDLE handle, std::int64_t size) {
    FILE_ALLOCATION_INFO info{};
    info.AllocationSize.QuadPart = size;
    return SetFileInformationByHandle(handle, FileAllocationInfo, &info, sizeof info)
               ? ERROR_SUCCESS
               : GetLastError();
}

bool isDiskFullCode(DWORD code) {
    const OsError::Kind kind = win32::kindOfWin32Error(code);
    return kind == OsError::Kind::Full || kind == OsError::Kind::Quota;
}

// The volume root of path, or empty.
std::wstring volumeRootOf(const std::string& path) {
    const std::wstring full = win32::systemPath(path);
    std::vector<wchar_t> root(full.size() + 2);
    if (!GetVolumePathNameW(full.c_str(), root.data(), static_cast<DWORD>(root.size()))) return {};
    return root.data();
}

// Sets the four attributes of bits (Normal for none), the others kept, through set (the Win32
// function call, for the error). The other
// attributes go before Read Only: where a drive keeps them apart from it (Wine keeps Read Only as
// the write permission, the others in an extended attribute that Linux refuses on a file its
// owner cannot write), they could not be set after it.
template <typename Set>
MaybeError inTwoSteps(std::uint32_t bits, DWORD others, Set set, const char* call,
                      const std::string& path) {
    const DWORD own = bits & kAttributeBits;
    const auto attributesOf = [&](DWORD four) {
        return (four | others) != 0 ? four | others : FILE_ATTRIBUTE_NORMAL;
    };
    if ((own & kAttributeReadOnly) && !set(attributesOf(own & ~kAttributeReadOnly)))
        return win32::lastError(OsError::Operation::SetAttributes, call, path);
    if (!set(attributesOf(own)))
        return win32::lastError(OsError::Operation::SetAttributes, call, path);
    return std::nullopt;
}

// The error for attributes asked for that the file does not show, or nothing.
MaybeError notKeptError(std::uint32_t bits, DWORD kept, const std::string& path) {
    const std::uint32_t missing = bits & kAttributeBits & ~kept;
    if (missing == 0) return std::nullopt;
    return attributesNotKeptError(path, missing, "they did not read back");
}

// setAttributes through the path (SetFileAttributesW), for a regular file only: a link is
// never changed in its stead.
MaybeError setAttributesAt(const std::string& path, std::uint32_t bits) {
    const std::wstring full = win32::systemPath(path);
    DWORD code = 0;
    const EntryKind kind = win32::entryKindAt(full, code);
    if (kind != EntryKind::RegularFile) {
        if (kind == EntryKind::SymbolicLink)
            return OsError{OsError::Operation::SetAttributes, OsError::Kind::Link, path,
                           "Is a symbolic link"};
        if (kind == EntryKind::Missing)
            return win32::errorOf(ERROR_FILE_NOT_FOUND, OsError::Operation::SetAttributes,
                                  "GetFileAttributesW", path);
        return notAFileError(path, kind);
    }
    const DWORD current = GetFileAttributesW(full.c_str());
    const DWORD others = current & ~(kAttributeBits | kAttributeNormal) &
                         ~(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
    if (MaybeError error = inTwoSteps(
            bits, others,
            [&](DWORD attributes) { return SetFileAttributesW(full.c_str(), attributes) != 0; },
            "SetFileAttributesW", path))
        return error;
    const DWORD kept = GetFileAttributesW(full.c_str());
    if (kept == INVALID_FILE_ATTRIBUTES)
        return win32::lastError(OsError::Operation::SetAttributes, "GetFileAttributesW", path);
    return notKeptError(bits, kept, path);
}

class Win32FileSystem : public FileSystem {
public:
    Result<EntryKind> entryKind(const std::string& path) override {
        DWORD code = 0;
        const EntryKind kind = win32::entryKindAt(win32::systemPath(path), code);
        if (code != ERROR_SUCCESS)
            return win32::errorOf(code, OsError::Operation::Look, "GetFileAttributesW", path);
        return kind;
    }

    Result<EntryKind> targetKind(const std::string& path) override {
        const std::wstring full = win32::systemPath(path);
        if (win32::isDevicePath(full)) return EntryKind::CharacterDevice;
        const HANDLE handle =
            CreateFileW(full.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD code = GetLastError();
            if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ||
                code == ERROR_INVALID_NAME)
                return EntryKind::Missing;
            return win32::errorOf(code, OsError::Operation::Look, "CreateFileW", path);
        }
        EntryKind kind = EntryKind::RegularFile;
        const DWORD type = GetFileType(handle);
        if (type == FILE_TYPE_CHAR)
            kind = EntryKind::CharacterDevice;
        else if (type == FILE_TYPE_PIPE)
            kind = EntryKind::Fifo;
        else if (win32::isFolderHandle(handle))
            kind = EntryKind::Directory;
        CloseHandle(handle);
        return kind;
    }

    MaybeError keepUncompressed(FileHandle handle, const std::string& path) override {
        const HANDLE native = nativeOf(handle);
        const auto compressed = [&] {
            const Result<FILE_BASIC_INFO> info = basicInfo(native, path);
            return info.ok() && (info.value().FileAttributes & FILE_ATTRIBUTE_COMPRESSED);
        };
        if (!compressed()) return std::nullopt;
        // A file made in a compressed folder is compressed: NTFS lets it be stored as written.
        USHORT none = COMPRESSION_FORMAT_NONE;
        DWORD returned = 0;
        (void)DeviceIoControl(native, FSCTL_SET_COMPRESSION, &none, sizeof none, nullptr, 0,
                              &returned, nullptr);
        if (!compressed()) return std::nullopt;
        return OsError{OsError::Operation::SetAttributes, OsError::Kind::Compressed, path,
                       "its folder is compressed and the drive keeps the file so, which would then "
                       "take less room than its bytes; choose a folder that is not compressed"};
    }

    std::int64_t spaceFreedByDeleting(const std::string& path) override {
        const std::wstring full = win32::systemPath(path);
        if (win32::isDevicePath(full)) return 0;
        const HANDLE handle = CreateFileW(
            full.c_str(), FILE_READ_ATTRIBUTES,
            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
            FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return 0;
        FILE_STANDARD_INFO info{};
        // A file with another name (hard link) keeps its clusters when this one goes.
        const bool alone =
            GetFileType(handle) == FILE_TYPE_DISK &&
            GetFileInformationByHandleEx(handle, FileStandardInfo, &info, sizeof info) &&
            !info.Directory && info.NumberOfLinks == 1;
        CloseHandle(handle);
        return alone ? static_cast<std::int64_t>(info.AllocationSize.QuadPart) : 0;
    }

    MaybeError setAttributes(const std::string& path, std::uint32_t bits) override {
        Result<HANDLE> opened = openRegular(path, FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                            OPEN_EXISTING, OsError::Operation::SetAttributes);
        if (!opened.ok()) {
            // Wine gives the owner of a read-only file no handle to its attributes (Windows
            // does): the path's own call sets them then, on a regular file only.
            if (opened.error().kind == OsError::Kind::Denied) return setAttributesAt(path, bits);
            return opened.error();
        }
        MaybeError error = setOpenFileAttributes(handleOf(opened.value()), bits, path);
        CloseHandle(opened.value());
        return error;
    }

    MaybeError setOpenFileAttributes(FileHandle handle, std::uint32_t bits,
                                     const std::string& path) override {
        const HANDLE native = nativeOf(handle);
        Result<FILE_BASIC_INFO> info = basicInfo(native, path);
        if (!info.ok()) return info.error();
        // Zero times leave the file's times as they are; the other bits it has (compressed,
        // not indexed ...) stay.
        FILE_BASIC_INFO wanted = info.value();
        wanted.CreationTime.QuadPart = 0;
        wanted.LastAccessTime.QuadPart = 0;
        wanted.LastWriteTime.QuadPart = 0;
        wanted.ChangeTime.QuadPart = 0;
        const DWORD others = wanted.FileAttributes & ~(kAttributeBits | kAttributeNormal);
        if (MaybeError error = inTwoSteps(
                bits, others,
                [&](DWORD attributes) {
                    wanted.FileAttributes = attributes;
                    return SetFileInformationByHandle(native, FileBasicInfo, &wanted,
                                                      sizeof wanted) != 0;
                },
                "SetFileInformationByHandle", path))
            return error;
        // Read back what the file keeps rather than trusting the call.
        Result<FILE_BASIC_INFO> kept = basicInfo(native, path);
        if (!kept.ok()) return kept.error();
        return notKeptError(bits, kept.value().FileAttributes, path);
    }

    Result<std::uint32_t> attributes(const std::string& path) override {
        const DWORD attributes = GetFileAttributesW(win32::systemPath(path).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return win32::lastError(OsError::Operation::ReadAttributes, "GetFileAttributesW", path);
        const std::uint32_t bits = attributes & kAttributeBits;
        return bits != 0 ? bits : kAttributeNormal;
    }

    std::optional<FileSizeLimit> fileSizeLimitFor(const std::string& path,
                                                  std::int64_t size) override {
        // Only a file past FAT's largest needs the drive asked.
        if (size <= kFatLargestFile) return std::nullopt;
        const std::wstring root = volumeRootOf(path);
        wchar_t name[MAX_PATH + 1] = {};
        if (root.empty() || !GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr,
                                                   nullptr, name, MAX_PATH + 1))
            return std::nullopt;
        // FAT, FAT32 (and FAT12, FAT16); exFAT keeps 64-bit sizes.
        if (wcsncmp(name, L"FAT", 3) == 0)
            return FileSizeLimit{kFatLargestFile, FileSizeLimit::Reason::FatDrive};
        return std::nullopt;
    }

    MaybeError deleteFile(const std::string& path) override {
        const std::wstring full = win32::systemPath(path);
        if (win32::isDevicePath(full)) return notAFileError(path, EntryKind::CharacterDevice);
        if (!DeleteFileW(full.c_str()))
            return win32::lastError(OsError::Operation::Delete, "DeleteFileW", path);
        return std::nullopt;
    }

    Result<FileHandle> createNew(const std::string& path) override {
        // CREATE_NEW makes nothing but a new file: anything at path (a link too) fails it with
        // "file exists". A device name would open the device: it is refused first, and the
        // handle's type is checked after.
        Result<HANDLE> opened =
            openRegular(path, kWriteAccess, CREATE_NEW, OsError::Operation::Open);
        if (!opened.ok()) return opened.error();
        return handleOf(opened.value());
    }

    Result<FileHandle> openForRewrite(const std::string& path) override {
        Result<HANDLE> opened =
            openRegular(path, kWriteAccess, OPEN_ALWAYS, OsError::Operation::Open);
        if (!opened.ok()) return opened.error();
        const HANDLE handle = opened.value();
        LARGE_INTEGER size{};
        FILE_END_OF_FILE_INFO end{};
        if (!GetFileSizeEx(handle, &size) ||
            (size.QuadPart > 0 &&
             !SetFileInformationByHandle(handle, FileEndOfFileInfo, &end, sizeof end))) {
            OsError error =
                win32::lastError(OsError::Operation::Open, "SetFileInformationByHandle", path);
            CloseHandle(handle);
            return error;
        }
        return handleOf(handle);
    }

    Result<SpaceReservation> reserveSpace(FileHandle handle, std::int64_t size,
                                          const std::string& path) override {
        const HANDLE native = nativeOf(handle);
        const DWORD result = allocate(native, size);
        if (result == ERROR_SUCCESS) return SpaceReservation{size, true};
        // A file system (or Wine) that cannot reserve: nothing can be told before the writing.
        if (result == ERROR_INVALID_PARAMETER || result == ERROR_NOT_SUPPORTED ||
            result == ERROR_INVALID_FUNCTION || result == ERROR_CALL_NOT_IMPLEMENTED)
            return SpaceReservation{size, false};
        if (!isDiskFullCode(result))
            return win32::errorOf(result, OsError::Operation::Reserve, "SetFileInformationByHandle",
                                  path);
        // It does not fit: find the most that does, a cluster at a time, to say how much there is.
        if (MaybeError error = releaseReservation(handle, path)) return *error;
        DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
        const std::wstring root = volumeRootOf(path);
        std::int64_t block = 4096;
        if (!root.empty() && GetDiskFreeSpaceW(root.c_str(), &sectorsPerCluster, &bytesPerSector,
                                               &freeClusters, &clusters))
            block = std::max<std::int64_t>(
                static_cast<std::int64_t>(sectorsPerCluster) * bytesPerSector, 512);
        std::int64_t fits = 0;
        std::int64_t tooMuch = size;
        while (tooMuch - fits > block) {
            const std::int64_t middle = (fits + (tooMuch - fits) / 2) / block * block;
            if (middle <= fits) break;
            const DWORD tried = allocate(native, middle);
            if (tried != ERROR_SUCCESS && !isDiskFullCode(tried))
                return win32::errorOf(tried, OsError::Operation::Reserve,
                                      "SetFileInformationByHandle", path);
            (tried == ERROR_SUCCESS ? fits : tooMuch) = middle;
            if (MaybeError error = releaseReservation(handle, path)) return *error;
        }
        return SpaceReservation{fits, true};
    }

    MaybeError extendReservation(FileHandle handle, std::int64_t from, std::int64_t to,
                                 const std::string& path) override {
        if (to <= from) return std::nullopt;
        if (const DWORD result = allocate(nativeOf(handle), to); result != ERROR_SUCCESS)
            return win32::errorOf(result, OsError::Operation::Reserve, "SetFileInformationByHandle",
                                  path);
        return std::nullopt;
    }

    MaybeError releaseReservation(FileHandle handle, const std::string& path) override {
        // An allocation of the file's own size drops what was kept past its end.
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(nativeOf(handle), &size))
            return win32::lastError(OsError::Operation::Reserve, "GetFileSizeEx", path);
        if (const DWORD result = allocate(nativeOf(handle), size.QuadPart); result != ERROR_SUCCESS)
            return win32::errorOf(result, OsError::Operation::Reserve, "SetFileInformationByHandle",
                                  path);
        return std::nullopt;
    }

    MaybeError writeBytes(FileHandle handle, const char* data, std::size_t size,
                          const std::string& path) override {
        while (size > 0) {
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1 << 30));
            DWORD written = 0;
            if (!WriteFile(nativeOf(handle), data, chunk, &written, nullptr))
                return win32::lastError(OsError::Operation::Write, "WriteFile", path);
            if (written == 0)
                return win32::errorOf(ERROR_DISK_FULL, OsError::Operation::Write, "WriteFile",
                                      path);
            data += written;
            size -= written;
        }
        return std::nullopt;
    }

    Result<std::int64_t> volumeFreeBytes(FileHandle, const std::string& path) override {
        const std::wstring root = volumeRootOf(path);
        ULARGE_INTEGER available{}, total{}, totalFree{};
        if (root.empty() || !GetDiskFreeSpaceExW(root.c_str(), &available, &total, &totalFree))
            return win32::lastError(OsError::Operation::MeasureDrive, "GetDiskFreeSpaceExW", path);
        return static_cast<std::int64_t>(std::min<std::uint64_t>(available.QuadPart, INT64_MAX));
    }

    Result<std::int64_t> openFileSize(FileHandle handle, const std::string& path) override {
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(nativeOf(handle), &size))
            return win32::lastError(OsError::Operation::Look, "GetFileSizeEx", path);
        return static_cast<std::int64_t>(size.QuadPart);
    }

    MaybeError closeFile(FileHandle handle, const std::string& path) override {
        if (!CloseHandle(nativeOf(handle)))
            return win32::lastError(OsError::Operation::Close, "CloseHandle", path);
        return std::nullopt;
    }
};

}  // namespace

// Windows has no kernel pseudo file systems a path reaches, and its links are not judged here.
MaybeError protectedTargetRefusal(const std::string& /*path*/, EntryKind /*kind*/) {
    return std::nullopt;
}

// A read-only file cannot be deleted until its Read Only attribute is cleared.
bool removalNeedsWritableFile() { return true; }

FileSystem& systemFileSystem() {
    static Win32FileSystem files;
    return files;
}

}  // namespace platform
