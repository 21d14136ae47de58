#include "platform/posix/user_quota.h"

#include <fcntl.h>
#include <sys/quota.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>

namespace platform::posix {
namespace {

// What the hard limit of one kind of quota (user or group) leaves for id, if any is set.
std::optional<std::uint64_t> roomUnder(int fd, int type, unsigned id) {
#ifdef SYS_quotactl_fd
    struct dqblk quota {};
    // quotactl_fd (Linux 5.14) asks through the drive's folder: no device name is needed.
    if (::syscall(SYS_quotactl_fd, fd, QCMD(Q_GETQUOTA, type), id, &quota) != 0) return {};
    if (!(quota.dqb_valid & QIF_BLIMITS) || quota.dqb_bhardlimit == 0) return {};
    const std::uint64_t limit = quota.dqb_bhardlimit * 1024;  // in 1 KiB quota blocks
    return limit > quota.dqb_curspace ? limit - quota.dqb_curspace : 0;
#else
    (void)fd;
    (void)type;
    (void)id;
    return {};
#endif
}

}  // namespace

std::optional<std::uint64_t> quotaRoomBytes(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return {};
    const std::optional<std::uint64_t> user = roomUnder(fd, USRQUOTA, ::getuid());
    const std::optional<std::uint64_t> group = roomUnder(fd, GRPQUOTA, ::getgid());
    ::close(fd);
    if (user && group) return std::min(*user, *group);
    return user ? user : group;
}

}  // namespace platform::posix
