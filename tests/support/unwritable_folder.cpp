/*
 * Locks a folder against writes while the object lives, by chattr +i for root or mode 0555
 * otherwise; unlock undoes it the same way.
 */
#include "tests/support/unwritable_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

namespace test_support {

UnwritableFolder::UnwritableFolder(std::string folder) : m_folder(std::move(folder)) {
    if (::geteuid() == 0)
        m_locked = std::system(("chattr +i '" + m_folder + "' 2>/dev/null").c_str()) == 0;
    else
        m_locked = ::chmod(m_folder.c_str(), 0555) == 0;
}

UnwritableFolder::~UnwritableFolder() { unlock(); }

void UnwritableFolder::unlock() {
    if (!m_locked) return;
    // Cleared first, so the destructor after an explicit unlock does nothing.
    m_locked = false;
    if (::geteuid() == 0)
        std::system(("chattr -i '" + m_folder + "'").c_str());
    else
        ::chmod(m_folder.c_str(), 0755);
}

}  // namespace test_support
