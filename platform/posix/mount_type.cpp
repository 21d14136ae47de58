#include "platform/posix/mount_type.h"

#include <libmount/libmount.h>
#include <stdlib.h>

#include <memory>

namespace platform::posix {

std::string mountTypeHolding(const std::string& path) {
    std::unique_ptr<char, decltype(&free)> resolved(realpath(path.c_str(), nullptr), free);
    if (!resolved) return {};
    std::unique_ptr<libmnt_table, decltype(&mnt_unref_table)> table(mnt_new_table(),
                                                                    mnt_unref_table);
    if (!table || mnt_table_parse_mtab(table.get(), nullptr) != 0) return {};
    libmnt_fs* fs = mnt_table_find_mountpoint(table.get(), resolved.get(), MNT_ITER_BACKWARD);
    const char* type = fs ? mnt_fs_get_fstype(fs) : nullptr;
    return type ? type : "";
}

}  // namespace platform::posix
