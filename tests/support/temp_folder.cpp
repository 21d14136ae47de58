/*
 * Gives each test a private scratch folder and small file helpers. The constructor tries random
 * names under the system temporary folder until one is created. The destructor first adds owner
 * rights to every entry below it, so read-only entries a test left do not stop remove_all, and it
 * swallows all errors.
 */
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace test_support {

TempFolder::TempFolder() {
    // A name no other folder has (create_directory is false for one that is there), made only
    // this user's, as mkdtemp makes it; with the same calls on every system.
    std::random_device random;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        static const char kLetters[] =
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        std::string name = "fillforge-test-";
        // kLetters holds 62 characters plus the terminating null, so sizeof minus one keeps the
        // index in 0..61 and the null is never picked.
        for (int n = 0; n < 6; ++n) name += kLetters[random() % (sizeof kLetters - 1)];
        std::error_code error;
        // An existing name makes create_directory return false, so the loop draws again; after 100
        // misses the constructor throws.
        if (!std::filesystem::create_directory(base / name, error) || error) continue;
        std::filesystem::permissions(base / name, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, error);
        m_path = (base / name).string();
        return;
    }
    throw std::runtime_error("no temporary folder could be made in " + base.string());
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Undo read-only bits so that everything can go.
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempFolder::file(const std::string& name) const { return m_path + "/" + name; }

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

long long fileSize(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // Any failure, a missing path included, gives -1 rather than an exception.
    return error ? -1 : static_cast<long long>(size);
}

std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    // Without an error_code this throws when folder cannot be listed; the set keeps the names
    // sorted.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

}  // namespace test_support
