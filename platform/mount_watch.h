#pragma once

#include <memory>

#include "platform/os_error.h"

namespace platform {

// Tells when a volume is mounted or unmounted, without polling: its file descriptor becomes
// readable when this process's mount table has changed, for the caller's event loop to wait on.
class MountWatch {
public:
    virtual ~MountWatch() = default;

    // The descriptor to wait on for reading; owned by the watch, valid while it lives.
    virtual int fileDescriptor() const = 0;

    // Takes every pending event, so the descriptor is quiet until the next change. True when at
    // least one event said the mount table changed.
    virtual bool drainEvents() = 0;
};

// Starts watching the kernel's mount table; the error when the watch cannot be set up.
Result<std::unique_ptr<MountWatch>> watchMounts();

}  // namespace platform
