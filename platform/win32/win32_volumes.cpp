// The volume services on Windows: a drive is named by its root ("C:\", "\\server\share\"), as
// GetVolumePathNameW gives it; its figures come from GetVolumeInformationW, GetDiskFreeSpaceW
// and GetDiskFreeSpaceExW, the drive list from GetLogicalDriveStringsW and GetDriveTypeW.
#include <windows.h>

#include <vector>

#include "platform/volumes.h"
#include "platform/win32/error_kinds.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

// No "insert a disk" box for an empty card reader while a drive is looked at: the error comes
// back as a value instead. The previous mode is restored when this goes.
class QuietErrors {
public:
    QuietErrors() : m_previous(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)) {}
    ~QuietErrors() { SetErrorMode(m_previous); }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

private:
    UINT m_previous;
};

// A drive's root as the queries take it: with its last backslash ("C:" and "C" alike give "C:\").
std::wstring rootOf(const std::string& drive) {
    std::wstring root = win32::wideOf(drive);
    if (root.size() == 1) root += L':';
    if (!root.empty() && root.back() != L'\\') root += L'\\';
    return root;
}

DriveKind kindOf(UINT type) {
    switch (type) {
        case DRIVE_REMOVABLE:
            return DriveKind::Removable;
        case DRIVE_FIXED:
            return DriveKind::Fixed;
        case DRIVE_REMOTE:
            return DriveKind::Remote;
        case DRIVE_RAMDISK:
            return DriveKind::RamDisk;
        default:
            return DriveKind::Unknown;
    }
}

// A drive's or a share's root as users write it (T:\ or \\server\share\), also when the path
// was typed in the \\?\ form, so that messages and figures name the drive as the user knows it;
// a volume without a letter (\\?\Volume{...}\) keeps that form, which is its only name.
std::string rootAsUsersWriteIt(const std::wstring& root) {
    if (root.rfind(L"\\\\?\\UNC\\", 0) == 0) return win32::utf8Of(L"\\\\" + root.substr(8));
    if (root.rfind(L"\\\\?\\", 0) == 0 && root.size() >= 7 && root[5] == L':')
        return win32::utf8Of(root.substr(4));
    return win32::utf8Of(root);
}

class Win32Volumes : public Volumes {
public:
    std::string driveOf(const std::string& targetText) override {
        // The full path (the current folder and drive for a relative one), then its volume:
        // GetVolumePathNameW needs no part of the path to exist.
        const std::wstring full =
            win32::wideOf(win32::fullPathText(targetText.empty() ? "." : targetText));
        std::vector<wchar_t> root(full.size() + 2);
        if (!GetVolumePathNameW(full.c_str(), root.data(), static_cast<DWORD>(root.size())))
            return {};
        return rootAsUsersWriteIt(root.data());
    }

    bool canEnter(const std::string& drive) override {
        if (drive.empty()) return false;
        const QuietErrors quiet;
        const DWORD attributes = GetFileAttributesW(rootOf(drive).c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    }

    Result<VolumeInformation> volumeInformation(const std::string& drive) override {
        const QuietErrors quiet;
        wchar_t name[256] = {};
        wchar_t fileSystem[256] = {};
        DWORD serial = 0, longestName = 0, flags = 0;
        if (!GetVolumeInformationW(rootOf(drive).c_str(), name, 255, &serial, &longestName, &flags,
                                   fileSystem, 255))
            return win32::lastError(OsError::Operation::MeasureDrive, "GetVolumeInformationW",
                                    drive);
        return VolumeInformation{win32::utf8Of(name), serial, win32::utf8Of(fileSystem)};
    }

    Result<ClusterSpace> clusterSpace(const std::string& drive) override {
        const QuietErrors quiet;
        DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
        if (!GetDiskFreeSpaceW(rootOf(drive).c_str(), &sectorsPerCluster, &bytesPerSector,
                               &freeClusters, &clusters))
            return win32::lastError(OsError::Operation::MeasureDrive, "GetDiskFreeSpaceW", drive);
        return ClusterSpace{sectorsPerCluster, bytesPerSector, freeClusters, clusters};
    }

    Result<ExtendedSpace> extendedSpace(const std::string& drive) override {
        const QuietErrors quiet;
        ULARGE_INTEGER available{}, total{}, totalFree{};
        if (!GetDiskFreeSpaceExW(rootOf(drive).c_str(), &available, &total, &totalFree))
            return win32::lastError(OsError::Operation::MeasureDrive, "GetDiskFreeSpaceExW", drive);
        return ExtendedSpace{available.QuadPart, total.QuadPart, totalFree.QuadPart};
    }

    std::vector<DriveEntry> drives() override {
        const QuietErrors quiet;
        std::vector<DriveEntry> entries;
        const DWORD size = GetLogicalDriveStringsW(0, nullptr);
        if (size == 0) return entries;
        std::vector<wchar_t> roots(size + 1);
        if (GetLogicalDriveStringsW(size, roots.data()) == 0) return entries;
        for (const wchar_t* root = roots.data(); *root; root += wcslen(root) + 1) {
            const UINT type = GetDriveTypeW(root);
            // No optical drives and no letters without a volume, as on Linux.
            if (type == DRIVE_CDROM || type == DRIVE_NO_ROOT_DIR) continue;
            const std::string drive = win32::utf8Of(root);
            wchar_t label[256] = {};
            std::string displayName = drive;
            if (GetVolumeInformationW(root, label, 255, nullptr, nullptr, nullptr, nullptr, 0) &&
                label[0] != L'\0')
                displayName = win32::utf8Of(label) + " (" + drive + ")";
            entries.push_back({drive, displayName, kindOf(type)});
        }
        return entries;
    }
};

}  // namespace

Volumes& systemVolumes() {
    static Win32Volumes volumes;
    return volumes;
}

}  // namespace platform
