#pragma once

#include <string>

namespace test_support {

// Makes a folder unwritable for this process while it lives: the immutable flag for root, who
// ignores permission bits (needs a file system that has the flag, such as ext4 or tmpfs), the
// permission bits for everybody else. locked() is false when neither was possible.
class UnwritableFolder {
public:
    explicit UnwritableFolder(std::string folder);
    ~UnwritableFolder();
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    bool locked() const { return m_locked; }
    // Makes the folder writable again before the end.
    void unlock();

private:
    std::string m_folder;
    bool m_locked = false;
};

}  // namespace test_support
