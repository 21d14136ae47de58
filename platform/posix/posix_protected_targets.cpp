// Targets the file layer could replace but will not: files of the kernel's own file systems, and
// symbolic links that are the system's or another user's.
#include <libmount/libmount.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/file_system.h"
#include "platform/path_parts.h"
#include "platform/posix/protected_targets.h"

namespace platform {
namespace {

// Not in every linux/magic.h.
constexpr long kConfigfsMagic = 0x62656570;
constexpr long kMqueueMagic = 0x19800202;
constexpr long kFusectlMagic = 0x65735543;

// The name of a kernel pseudo file system by its statfs type, or nullptr for any other. Their
// "files" are the kernel's settings and state (/proc/sys/kernel/hostname, /sys/power/state): a
// list row naming one would change the system, not make a file.
const char* pseudoFileSystemName(long type) {
    switch (type) {
        case PROC_SUPER_MAGIC:
            return "proc";
        case SYSFS_MAGIC:
            return "sysfs";
        case DEBUGFS_MAGIC:
            return "debugfs";
        case TRACEFS_MAGIC:
            return "tracefs";
        case SECURITYFS_MAGIC:
            return "securityfs";
        case CGROUP_SUPER_MAGIC:
            return "cgroup";
        case CGROUP2_SUPER_MAGIC:
            return "cgroup2";
        case kConfigfsMagic:
            return "configfs";
        case EFIVARFS_MAGIC:
            return "efivarfs";
        case BPF_FS_MAGIC:
            return "bpf";
        case PSTOREFS_MAGIC:
            return "pstore";
        case DEVPTS_SUPER_MAGIC:
            return "devpts";
        case SELINUX_MAGIC:
            return "selinuxfs";
        case SMACK_MAGIC:
            return "smackfs";
        case BINFMTFS_MAGIC:
            return "binfmt_misc";
        case kFusectlMagic:
            return "fusectl";
        case kMqueueMagic:
            return "mqueue";
        default:
            return nullptr;
    }
}

// The real path of folder (links resolved), or empty when it cannot be told.
std::string realFolder(const std::string& folder) {
    char resolved[PATH_MAX];
    if (::realpath(folder.c_str(), resolved) == nullptr) return {};
    return resolved;
}

bool under(const std::string& path, const std::string& top) {
    return path == top || (path.size() > top.size() && path.compare(0, top.size(), top) == 0 &&
                           path[top.size()] == '/');
}

// devtmpfs says it is tmpfs to statfs: only the mount table tells it apart. It is asked only
// for a folder under /dev, so that an ordinary tmpfs costs no parse.
bool onDevtmpfs(const std::string& realPath) {
    if (!under(realPath, "/dev")) return false;
    libmnt_table* table = mnt_new_table();
    if (table == nullptr) return false;
    bool devtmpfs = false;
    if (mnt_table_parse_mtab(table, nullptr) == 0) {
        libmnt_fs* mount = mnt_table_find_mountpoint(table, realPath.c_str(), MNT_ITER_BACKWARD);
        const char* type = mount ? mnt_fs_get_fstype(mount) : nullptr;
        devtmpfs = type != nullptr && std::string(type) == "devtmpfs";
    }
    mnt_unref_table(table);
    return devtmpfs;
}

// What a folder's volume is, as far as a target in it is concerned.
struct FolderVolume {
    const char* pseudo = nullptr;  // the kernel file system it is, or nullptr
    decltype(statfs::f_type) type = 0;
    fsid_t id{};
};

bool sameVolume(const FolderVolume& folder, const struct statfs& volume) {
    return folder.type == volume.f_type &&
           std::memcmp(&folder.id, &volume.f_fsid, sizeof folder.id) == 0;
}

// The folder's volume, or nothing when the folder cannot be asked (it is missing).
std::optional<FolderVolume> folderVolume(const std::string& folder) {
    struct statfs volume {};
    if (::statfs(folder.c_str(), &volume) != 0) return std::nullopt;
    FolderVolume seen{pseudoFileSystemName(static_cast<long>(volume.f_type)), volume.f_type,
                      volume.f_fsid};
    if (!seen.pseudo && volume.f_type == TMPFS_MAGIC && onDevtmpfs(realFolder(folder)))
        seen.pseudo = "devtmpfs";
    return seen;
}

// The folders asked about for new files, by their text: a batch of many files in one folder
// asks the system once. An answer holds while the folder stays on its volume, which every new
// file's descriptor shows (refusalOfNewFile).
class FolderVolumes {
public:
    const char* pseudoOf(const std::string& folder) {
        const std::lock_guard<std::mutex> hold(m_lock);
        if (const auto known = m_folders.find(folder); known != m_folders.end())
            return known->second.pseudo;
        const std::optional<FolderVolume> seen = folderVolume(folder);
        if (!seen) return nullptr;  // asked again: a missing folder may still be made
        if (m_folders.size() >= kMostFolders) m_folders.clear();
        m_folders.emplace(folder, *seen);
        return seen->pseudo;
    }

    // What the folder is when its new file lies on volume: the answer kept when it is the
    // folder's volume then, else the folder's answer now.
    const char* pseudoOfNewFileOn(const std::string& folder, const struct statfs& volume) {
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            const auto known = m_folders.find(folder);
            if (known == m_folders.end() || sameVolume(known->second, volume))
                return known == m_folders.end() ? nullptr : known->second.pseudo;
            m_folders.erase(known);
        }
        return pseudoOf(folder);
    }

private:
    static constexpr std::size_t kMostFolders = 4096;
    std::mutex m_lock;
    std::unordered_map<std::string, FolderVolume> m_folders;
};

FolderVolumes& folderVolumes() {
    static FolderVolumes folders;
    return folders;
}

// The folder part of a target's path, "." for a bare name.
std::string folderOf(const std::string& path) {
    const std::string folderText = path.substr(0, fileNameStart(path));
    return folderText.empty() ? "." : folderText;
}

// The pseudo file system holding what is at path (or its folder), or nullptr. For a missing
// target, the folder's answer is the one kept for it.
const char* pseudoFileSystemOf(const std::string& path, const std::string& folder, EntryKind kind) {
    struct statfs volume {};
    // A regular file may be a mount of its own (a bind mount of one file): it is asked itself.
    if (kind == EntryKind::RegularFile && ::statfs(path.c_str(), &volume) == 0) {
        if (const char* name = pseudoFileSystemName(static_cast<long>(volume.f_type))) return name;
    }
    if (kind == EntryKind::Missing) return folderVolumes().pseudoOf(folder);
    const std::optional<FolderVolume> seen = folderVolume(folder);
    return seen ? seen->pseudo : nullptr;
}

OsError onPseudoFileSystem(const std::string& path, const char* pseudo) {
    return OsError{OsError::Operation::Open, OsError::Kind::Refused, path,
                   std::string("it is on the kernel's ") + pseudo +
                       " file system, whose files are the system's settings and state"};
}

// True for a folder the system keeps its own files and links in: /etc, /dev, /boot, the program
// trees (/usr, /bin, /sbin, /lib*, /opt) and /var/lib, or one below them. Its links
// (/etc/resolv.conf, /etc/localtime, /etc/alternatives/*, /dev/stdout) are the system's, even to
// root who owns them.
bool systemFolder(const std::string& realPath) {
    for (const char* top : {"/etc", "/dev", "/boot", "/usr", "/bin", "/sbin", "/lib", "/lib32",
                            "/lib64", "/libx32", "/opt", "/var/lib", "/proc", "/sys"}) {
        if (under(realPath, top)) return true;
    }
    return false;
}

OsError protectedLink(const std::string& path, const std::string& which) {
    return OsError{OsError::Operation::Open, OsError::Kind::Refused, path,
                   "it is a symbolic link " + which +
                       ", and only the user's own links outside system folders are replaced. To "
                       "write the file it leads to, name that file; to replace the link, remove "
                       "it first"};
}

}  // namespace

MaybeError protectedTargetRefusal(const std::string& path, EntryKind kind) {
    const std::string folder = folderOf(path);
    // A link is told as what it is first (/dev/stdout is a link on devtmpfs): that says how to
    // write through it on purpose.
    struct stat link {};
    if (kind == EntryKind::SymbolicLink && ::lstat(path.c_str(), &link) == 0 &&
        S_ISLNK(link.st_mode)) {
        if (link.st_uid != ::geteuid())
            return protectedLink(
                path, "that belongs to another user (uid " + std::to_string(link.st_uid) + ")");
        const std::string real = realFolder(folder);
        if (systemFolder(real)) return protectedLink(path, "in the system folder " + real);
    }
    if (const char* pseudo = pseudoFileSystemOf(path, folder, kind))
        return onPseudoFileSystem(path, pseudo);
    return std::nullopt;
}

namespace posix {

MaybeError refusalOfNewFile(const std::string& path, const struct statfs& volume) {
    const char* folder = folderVolumes().pseudoOfNewFileOn(folderOf(path), volume);
    if (const char* own = pseudoFileSystemName(static_cast<long>(volume.f_type)))
        return onPseudoFileSystem(path, own);
    if (folder) return onPseudoFileSystem(path, folder);
    return std::nullopt;
}

}  // namespace posix

}  // namespace platform
