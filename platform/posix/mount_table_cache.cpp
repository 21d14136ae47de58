#include "platform/posix/mount_table_cache.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/errno_kinds.h"

namespace platform::posix {
namespace {

constexpr const char* kMountInfo = "/proc/self/mountinfo";

}  // namespace

MountTableCache::MountTableCache() : m_watch(open(kMountInfo, O_RDONLY | O_CLOEXEC)) {}

MountTableCache::~MountTableCache() {
    if (m_watch >= 0) close(m_watch);
}

bool MountTableCache::changedSinceParsed() {
    if (m_watch < 0) return true;
    // The kernel marks the file POLLPRI | POLLERR once after each change of this mount
    // namespace's table, and the poll itself takes the mark away.
    pollfd watch{m_watch, POLLPRI, 0};
    const int ready = poll(&watch, 1, 0);
    return ready != 0;  // changed, or the poll failed: parse again to be sure
}

Result<libmnt_table*> MountTableCache::table() {
    // The poll comes before the parse, so a change made while parsing is reported next time.
    if (!changedSinceParsed() && m_table) return m_table.get();
    m_table.reset();
    m_information.clear();
    std::unique_ptr<libmnt_table, TableDeleter> table(mnt_new_table());
    if (!table) return posix::errorOf(ENOMEM, OsError::Operation::WatchMounts, "mnt_new_table", "");
    const int rc = mnt_table_parse_mtab(table.get(), nullptr);
    if (rc != 0)
        return posix::errorOf(rc < 0 ? -rc : EIO, OsError::Operation::WatchMounts,
                              "mnt_table_parse_mtab", kMountInfo);
    m_table = std::move(table);
    return m_table.get();
}

const VolumeInformation* MountTableCache::knownInformation(const std::string& mountPoint) const {
    const auto found = m_information.find(mountPoint);
    if (found == m_information.end() || found->second.user != geteuid()) return nullptr;
    return &found->second.information;
}

void MountTableCache::remember(const std::string& mountPoint,
                               const VolumeInformation& information) {
    m_information[mountPoint] = {geteuid(), information};
}

}  // namespace platform::posix
