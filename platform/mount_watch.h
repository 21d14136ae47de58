#pragma once

#include <functional>
#include <memory>

#include "platform/os_error.h"

namespace platform {

// Watches this process's mount table without polling, on a thread of its own, for as long as it
// lives. Destroying it stops the watch and waits for a call of `changed` under way.
class MountWatch {
public:
    virtual ~MountWatch() = default;
};

// Starts watching: changed is called, on the watch's thread, after each change of the mount
// table (a volume mounted or unmounted); a window hands the call over to its own thread. The
// error when the watch cannot be set up.
Result<std::unique_ptr<MountWatch>> watchMounts(std::function<void()> changed);

}  // namespace platform
