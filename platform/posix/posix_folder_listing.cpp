/*
 * Lists the regular files directly inside one folder, pairing each name with its modification time
 * in nanoseconds and skipping entries that lstat cannot read.
 */
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/folder_listing.h"
#include "platform/posix/errno_kinds.h"

namespace platform {

Result<std::vector<FolderFile>> regularFilesIn(const std::string& folder) {
    DIR* entries = ::opendir(folder.c_str());
    if (!entries) return posix::errorOf(errno, OsError::Operation::List, "opendir", folder);
    // The separator is never doubled, so "data/" and "data" both give "data/x", while an empty
    // folder name leaves entry names unprefixed.
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::vector<FolderFile> files;
    while (const dirent* entry = ::readdir(entries)) {
        struct stat info {};
        const std::string path = prefix + entry->d_name;
        // lstat does not follow links, so symbolic links to files are left out.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        files.push_back(
            {entry->d_name,
             static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec});
    }
    ::closedir(entries);
    return files;
}

}  // namespace platform
