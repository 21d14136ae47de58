// The mount watch on Linux: libmount's monitor of the kernel mount table, which wakes an epoll
// descriptor when /proc/self/mountinfo changes.
#include <libmount/libmount.h>

#include <cerrno>

#include "platform/mount_watch.h"

namespace platform {
namespace {

class LibmountWatch final : public MountWatch {
public:
    LibmountWatch(libmnt_monitor* monitor, int fd) : m_monitor(monitor), m_fd(fd) {}
    ~LibmountWatch() override { mnt_unref_monitor(m_monitor); }
    LibmountWatch(const LibmountWatch&) = delete;
    LibmountWatch& operator=(const LibmountWatch&) = delete;

    int fileDescriptor() const override { return m_fd; }

    bool drainEvents() override {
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

private:
    libmnt_monitor* m_monitor;
    int m_fd;
};

}  // namespace

Result<std::unique_ptr<MountWatch>> watchMounts() {
    libmnt_monitor* monitor = mnt_new_monitor();
    if (monitor == nullptr) {
        return OsError::fromErrno(ENOMEM, "mnt_new_monitor", "");
    }
    if (const int rc = mnt_monitor_enable_kernel(monitor, 1); rc < 0) {
        mnt_unref_monitor(monitor);
        return OsError::fromErrno(-rc, "mnt_monitor_enable_kernel", "/proc/self/mountinfo");
    }
    const int fd = mnt_monitor_get_fd(monitor);
    if (fd < 0) {
        mnt_unref_monitor(monitor);
        return OsError::fromErrno(-fd, "mnt_monitor_get_fd", "/proc/self/mountinfo");
    }
    return std::unique_ptr<MountWatch>(std::make_unique<LibmountWatch>(monitor, fd));
}

}  // namespace platform
