#pragma once

#include <set>
#include <string>

namespace test_support {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return m_path; }
    // path() + "/" + name
    std::string file(const std::string& name) const;

private:
    std::string m_path;
};

// The whole content of a file; empty when it cannot be read.
std::string readFile(const std::string& path);
// Writes content to path, replacing what was there.
void writeFile(const std::string& path, const std::string& content);
// The size of a file, -1 when it does not exist.
long long fileSize(const std::string& path);
// The names of everything directly in a folder.
std::set<std::string> namesIn(const std::string& folder);

}  // namespace test_support
