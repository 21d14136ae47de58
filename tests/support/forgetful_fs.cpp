// forgetful_fs SIZE MOUNTPOINT [TAKES]: a small FUSE file system in memory that takes every
// attribute call and keeps none of them, as some network and FUSE drives do: a setxattr succeeds
// and the value is gone, a chmod succeeds and the mode stays. Its files hold at most SIZE bytes in
// all (ENOSPC past that), so a test on it can never fill the machine's disk; nothing can be
// reserved there. With TAKES it also forgets its room, as drives that count free space they
// cannot give do: it shows SIZE bytes free and takes only TAKES bytes in all, the write that
// crosses them in part.
// It goes into the background once mounted and ends when the mount point is unmounted.
#define FUSE_USE_VERSION 31

#include <fcntl.h>
#include <fuse.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

struct File {
    std::string bytes;
    mode_t mode = 0644;
    uid_t owner = 0;
    gid_t group = 0;
};

std::map<std::string, File> g_files;  // by path, "/name"; the file system has one folder
std::uint64_t g_capacity = 0;         // what statfs shows
std::uint64_t g_takes = 0;            // what the files really get, at most g_capacity
std::uint64_t g_used = 0;
constexpr std::uint64_t kBlock = 4096;

File* fileAt(const char* path) {
    const auto found = g_files.find(path);
    return found == g_files.end() ? nullptr : &found->second;
}

// Makes file hold size bytes, or answers ENOSPC when the volume has no room for them.
int resize(File& file, std::uint64_t size) {
    const std::uint64_t now = file.bytes.size();
    if (size > now && g_used + (size - now) > g_takes) return -ENOSPC;
    g_used = g_used - now + size;
    file.bytes.resize(size, '\0');
    return 0;
}

int getAttributes(const char* path, struct stat* info, fuse_file_info*) {
    std::memset(info, 0, sizeof *info);
    if (std::strcmp(path, "/") == 0) {
        info->st_mode = S_IFDIR | 01777;
        info->st_nlink = 2;
        return 0;
    }
    const File* file = fileAt(path);
    if (!file) return -ENOENT;
    info->st_mode = S_IFREG | file->mode;
    info->st_nlink = 1;
    info->st_uid = file->owner;
    info->st_gid = file->group;
    info->st_size = static_cast<off_t>(file->bytes.size());
    info->st_blksize = kBlock;
    info->st_blocks = static_cast<blkcnt_t>((file->bytes.size() + 511) / 512);
    return 0;
}

int readFolder(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*,
               fuse_readdir_flags) {
    if (std::strcmp(path, "/") != 0) return -ENOTDIR;
    fill(buffer, ".", nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    fill(buffer, "..", nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    for (const auto& [name, file] : g_files)
        fill(buffer, name.c_str() + 1, nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    return 0;
}

int createFile(const char* path, mode_t mode, fuse_file_info*) {
    if (fileAt(path)) return -EEXIST;
    const fuse_context* caller = fuse_get_context();
    File& file = g_files[path];
    file.mode = mode & 07777 & ~caller->umask;
    file.owner = caller->uid;
    file.group = caller->gid;
    return 0;
}

int openFile(const char* path, fuse_file_info* info) {
    File* file = fileAt(path);
    if (!file) return -ENOENT;
    if (info->flags & O_TRUNC) return resize(*file, 0);
    return 0;
}

int readFile(const char* path, char* buffer, size_t size, off_t offset, fuse_file_info*) {
    const File* file = fileAt(path);
    if (!file) return -ENOENT;
    const auto from = static_cast<std::uint64_t>(offset);
    if (from >= file->bytes.size()) return 0;
    const std::size_t count = std::min<std::uint64_t>(size, file->bytes.size() - from);
    std::memcpy(buffer, file->bytes.data() + from, count);
    return static_cast<int>(count);
}

int writeFile(const char* path, const char* buffer, size_t size, off_t offset, fuse_file_info*) {
    File* file = fileAt(path);
    if (!file) return -ENOENT;
    // A write that crosses what the volume takes is taken in part, as a full drive takes it.
    const std::uint64_t from = static_cast<std::uint64_t>(offset);
    const std::uint64_t room = g_takes - g_used + file->bytes.size();
    if (from + size > room) {
        if (from >= room) return -ENOSPC;
        size = room - from;
    }
    const std::uint64_t end = from + size;
    if (end > file->bytes.size()) {
        if (const int refused = resize(*file, end)) return refused;
    }
    std::memcpy(file->bytes.data() + offset, buffer, size);
    return static_cast<int>(size);
}

int truncateFile(const char* path, off_t size, fuse_file_info*) {
    File* file = fileAt(path);
    if (!file) return -ENOENT;
    return resize(*file, static_cast<std::uint64_t>(size));
}

int removeFile(const char* path) {
    const auto found = g_files.find(path);
    if (found == g_files.end()) return -ENOENT;
    g_used -= found->second.bytes.size();
    g_files.erase(found);
    return 0;
}

int renameFile(const char* from, const char* to, unsigned int) {
    const auto found = g_files.find(from);
    if (found == g_files.end()) return -ENOENT;
    removeFile(to);
    File moved = std::move(found->second);
    g_files.erase(from);
    g_files[to] = std::move(moved);
    return 0;
}

int volumeFigures(const char*, struct statvfs* figures) {
    std::memset(figures, 0, sizeof *figures);
    figures->f_bsize = kBlock;
    figures->f_frsize = kBlock;
    figures->f_blocks = g_capacity / kBlock;
    figures->f_bfree = (g_capacity - g_used) / kBlock;
    figures->f_bavail = figures->f_bfree;
    figures->f_namemax = 255;
    return 0;
}

// What this file system is for: attribute calls answered as done, and nothing kept.
int takeMode(const char* path, mode_t, fuse_file_info*) { return fileAt(path) ? 0 : -ENOENT; }
int takeOwner(const char* path, uid_t, gid_t, fuse_file_info*) {
    return fileAt(path) ? 0 : -ENOENT;
}
int takeExtendedAttribute(const char* path, const char*, const char*, size_t, int) {
    return fileAt(path) || std::strcmp(path, "/") == 0 ? 0 : -ENOENT;
}
int noExtendedAttribute(const char*, const char*, char*, size_t) { return -ENODATA; }
int noExtendedAttributes(const char*, char*, size_t) { return 0; }
int takeTimes(const char*, const timespec*, fuse_file_info*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s SIZE MOUNTPOINT [TAKES]\n", argv[0]);
        return 2;
    }
    g_capacity = std::strtoull(argv[1], nullptr, 10);
    g_takes = argc == 4 ? std::min<std::uint64_t>(g_capacity, std::strtoull(argv[3], nullptr, 10))
                        : g_capacity;
    fuse_operations operations{};
    operations.getattr = getAttributes;
    operations.readdir = readFolder;
    operations.create = createFile;
    operations.open = openFile;
    operations.read = readFile;
    operations.write = writeFile;
    operations.truncate = truncateFile;
    operations.unlink = removeFile;
    operations.rename = renameFile;
    operations.statfs = volumeFigures;
    operations.chmod = takeMode;
    operations.chown = takeOwner;
    operations.setxattr = takeExtendedAttribute;
    operations.getxattr = noExtendedAttribute;
    operations.listxattr = noExtendedAttributes;
    operations.utimens = takeTimes;
    // One thread: the maps need no lock. allow_other: the tests' ordinary user reaches it too.
    char program[] = "forgetful_fs", single[] = "-s", options[] = "-o",
         optionList[] = "allow_other,fsname=forgetful,subtype=forgetful";
    char* fuseArguments[] = {program, single, options, optionList, argv[2], nullptr};
    return fuse_main(5, fuseArguments, &operations, nullptr);
}
