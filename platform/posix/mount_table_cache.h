#pragma once

#include <libmount/libmount.h>

#include <map>
#include <memory>
#include <string>

#include "platform/os_error.h"
#include "platform/volumes.h"

namespace platform::posix {

// The mount table, parsed once and parsed again only after the kernel says it changed (a poll
// of /proc/self/mountinfo, one cheap call), with what was learnt of each mounted drive while the
// table stayed the same: a Create File click or a refresh of Disk Info then costs no parse, no
// device probe and no second statvfs. Used from one thread, as the volume services are.
class MountTableCache {
public:
    MountTableCache();
    ~MountTableCache();
    MountTableCache(const MountTableCache&) = delete;
    MountTableCache& operator=(const MountTableCache&) = delete;

    // The current table; valid until the next call.
    Result<libmnt_table*> table();

    // What volumeInformation answered for a mount point while the table stayed as it is now, to
    // the same user (root reads the device itself; another user only what udev tells).
    const VolumeInformation* knownInformation(const std::string& mountPoint) const;
    void remember(const std::string& mountPoint, const VolumeInformation& information);

private:
    struct TableDeleter {
        void operator()(libmnt_table* table) const { mnt_unref_table(table); }
    };
    bool changedSinceParsed();

    int m_watch = -1;  // /proc/self/mountinfo, polled for changes; -1 parses every time
    std::unique_ptr<libmnt_table, TableDeleter> m_table;
    struct Known {
        unsigned user;  // the effective user id it was learnt as
        VolumeInformation information;
    };
    std::map<std::string, Known> m_information;
};

}  // namespace platform::posix
