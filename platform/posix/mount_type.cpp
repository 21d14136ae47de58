/*
 * Answers two questions about mounts by reading the system each time, keeping nothing between
 * calls. mountTypeHolding resolves the path and looks up the type of its mount in a freshly parsed
 * mount table. fusefatImageServing scans /proc for a fusefat process of the given user whose
 * command-line mount point resolves to the one asked about, and returns that process's image path,
 * resolved. Both give empty text when the answer cannot be found.
 */
#include "platform/posix/mount_type.h"

#include <dirent.h>
#include <libmount/libmount.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace platform::posix {

std::string mountTypeHolding(const std::string& path) {
    // realpath removes links and relative parts so the path can match the table's mount points; a
    // path that does not exist gives empty text.
    std::unique_ptr<char, decltype(&free)> resolved(realpath(path.c_str(), nullptr), free);
    if (!resolved) return {};
    std::unique_ptr<libmnt_table, decltype(&mnt_unref_table)> table(mnt_new_table(),
                                                                    mnt_unref_table);
    if (!table || mnt_table_parse_mtab(table.get(), nullptr) != 0) return {};
    // Searching backward from the end of the table finds the mount added last, the top one of a
    // stack.
    libmnt_fs* fs = mnt_table_find_mountpoint(table.get(), resolved.get(), MNT_ITER_BACKWARD);
    const char* type = fs ? mnt_fs_get_fstype(fs) : nullptr;
    return type ? type : "";
}

}  // namespace platform::posix

namespace platform::posix {
namespace {

std::string resolved(const std::string& path) {
    std::unique_ptr<char, decltype(&free)> real(realpath(path.c_str(), nullptr), free);
    return real ? std::string(real.get()) : std::string();
}

// The words of a process's command line; none when it cannot be read.
std::vector<std::string> commandLineOf(const std::string& process) {
    // An unreadable file reads as empty text, which gives no words.
    std::ifstream in("/proc/" + process + "/cmdline", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> words;
    std::size_t start = 0;
    // Each word ends in a NUL; for example "fusefat\0img\0/mnt\0" gives three words, and any text
    // after the last NUL is dropped.
    for (std::size_t end = text.find('\0'); end != std::string::npos;
         start = end + 1, end = text.find('\0', start))
        words.push_back(text.substr(start, end - start));
    return words;
}

}  // namespace

std::string fusefatImageServing(const std::string& mountPoint, unsigned owner) {
    struct FolderCloser {
        void operator()(DIR* folder) const { closedir(folder); }
    };
    std::unique_ptr<DIR, FolderCloser> processes(opendir("/proc"));
    if (!processes) return {};
    while (const dirent* entry = readdir(processes.get())) {
        const std::string process = entry->d_name;
        // Only entries that start with a digit are processes.
        if (process.empty() || !std::isdigit(static_cast<unsigned char>(process[0]))) continue;
        struct stat processInfo {};
        // The /proc entry's owner is the process's user, so processes of other users are skipped.
        if (stat(("/proc/" + process).c_str(), &processInfo) != 0 || processInfo.st_uid != owner)
            continue;
        const std::vector<std::string> words = commandLineOf(process);
        if (words.empty()) continue;
        const std::string& program = words[0];
        // When there is no '/', rfind's npos plus one wraps to 0, so the whole word is compared.
        if (program.substr(program.rfind('/') + 1) != "fusefat") continue;
        // fusefat blanks the mode it takes for itself out of its options: an empty word.
        std::vector<std::string> operands;
        // Dash words and empty words are dropped; "-o" also drops the word after it, its value.
        for (std::size_t at = 1; at < words.size(); ++at) {
            if (words[at] == "-o") {
                ++at;  // its value
            } else if (!words[at].empty() && !words[at].starts_with('-')) {
                operands.push_back(words[at]);
            }
        }
        // Only a line with exactly an image and a mount point is read.
        if (operands.size() != 2) continue;
        // Relative names are the process's own: read through its current folder.
        const std::string base = "/proc/" + process + "/cwd/";
        const auto absolute = [&](const std::string& name) {
            return name.starts_with('/') ? name : base + name;
        };
        // Both sides are resolved, so different spellings of the same folder match.
        if (resolved(absolute(operands[1])) != resolved(mountPoint)) continue;
        return resolved(absolute(operands[0]));
    }
    return {};
}

}  // namespace platform::posix
