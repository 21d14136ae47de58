// The mount watch on Linux: libmount's monitor of the kernel mount table, whose descriptor wakes
// when /proc/self/mountinfo changes, waited on by a thread beside an eventfd that stops it.
#include <libmount/libmount.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <thread>
#include <utility>

#include "platform/mount_watch.h"
#include "platform/posix/errno_kinds.h"

namespace platform {
namespace {

class LibmountWatch final : public MountWatch {
public:
    LibmountWatch(libmnt_monitor* monitor, int monitorFd, int stopFd, std::function<void()> changed)
        : m_monitor(monitor),
          m_monitorFd(monitorFd),
          m_stopFd(stopFd),
          m_changed(std::move(changed)),
          m_thread([this] { watch(); }) {}
    ~LibmountWatch() override {
        const std::uint64_t one = 1;
        // Adding 1 to a fresh eventfd's counter cannot fail or be short.
        (void)!write(m_stopFd, &one, sizeof one);
        m_thread.join();
        close(m_stopFd);
        mnt_unref_monitor(m_monitor);
    }
    LibmountWatch(const LibmountWatch&) = delete;
    LibmountWatch& operator=(const LibmountWatch&) = delete;

private:
    void watch() {
        for (;;) {
            pollfd waits[2] = {{m_monitorFd, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
            if (poll(waits, 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;  // the watch ends; the list still lists, it only stops following
            }
            if (waits[1].revents != 0) return;
            if (waits[0].revents != 0 && drainEvents()) m_changed();
        }
    }

    // Takes every pending event, so the descriptor is quiet until the next change. True when at
    // least one event said the mount table changed.
    bool drainEvents() {
        bool changed = false;
        const char* fileName = nullptr;
        int type = 0;
        int rc = 0;
        while ((rc = mnt_monitor_next_change(m_monitor, &fileName, &type)) == 0) {
            changed = true;
        }
        if (rc < 0) {
            // A failed read leaves the event pending; drop it so the descriptor goes quiet.
            mnt_monitor_event_cleanup(m_monitor);
            changed = true;
        }
        return changed;
    }

    libmnt_monitor* m_monitor;
    int m_monitorFd;
    int m_stopFd;
    std::function<void()> m_changed;
    std::thread m_thread;  // last: it starts once everything it reads is set
};

}  // namespace

Result<std::unique_ptr<MountWatch>> watchMounts(std::function<void()> changed) {
    libmnt_monitor* monitor = mnt_new_monitor();
    if (monitor == nullptr) {
        return posix::errorOf(ENOMEM, OsError::Operation::WatchMounts, "mnt_new_monitor", "");
    }
    if (const int rc = mnt_monitor_enable_kernel(monitor, 1); rc < 0) {
        mnt_unref_monitor(monitor);
        return posix::errorOf(-rc, OsError::Operation::WatchMounts, "mnt_monitor_enable_kernel",
                              "/proc/self/mountinfo");
    }
    const int fd = mnt_monitor_get_fd(monitor);
    if (fd < 0) {
        mnt_unref_monitor(monitor);
        return posix::errorOf(-fd, OsError::Operation::WatchMounts, "mnt_monitor_get_fd",
                              "/proc/self/mountinfo");
    }
    const int stopFd = eventfd(0, EFD_CLOEXEC);
    if (stopFd < 0) {
        const int error = errno;
        mnt_unref_monitor(monitor);
        return posix::errorOf(error, OsError::Operation::WatchMounts, "eventfd", "");
    }
    return std::unique_ptr<MountWatch>(
        std::make_unique<LibmountWatch>(monitor, fd, stopFd, std::move(changed)));
}

}  // namespace platform
