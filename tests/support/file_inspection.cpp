/*
 * Inspects files on Linux directly through stat, lstat and extended attributes, bypassing the
 * program's own file layer. For an unmounted NTFS device, it runs ntfsinfo through runTool and
 * parses the text dump.
 */
#include "tests/support/file_inspection.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cstdio>
#include <sstream>

#include "tests/support/run_tool.h"

namespace test_support {

std::string dosAttributeText(const std::string& path) {
    char text[32] = {};
    // The 32-byte buffer limits the text. A missing attribute, or one too long for the buffer,
    // makes lgetxattr return -1, which gives an empty string.
    const ssize_t length = ::lgetxattr(path.c_str(), "user.DOSATTRIB", text, sizeof text);
    return length > 0 ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

long long allocatedBytes(const std::string& path) {
    struct stat info {};
    // st_blocks counts 512-byte units regardless of the block size, so 8 blocks report 4096 bytes.
    return ::stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_blocks) * 512 : -1;
}

int modeBits(const std::string& path) {
    struct stat info {};
    // lstat looks at a link itself, and the 07777 mask keeps the permission, setuid, setgid and
    // sticky bits while dropping the file type.
    return ::lstat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

bool isSymbolicLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

unsigned shownAttributeBits(unsigned bits) { return bits; }

std::optional<std::uint32_t> ntfsAttributeWord(const std::string& path) {
    unsigned char bytes[4];
    // Only a value of exactly four bytes is accepted. The bytes are big-endian, so 00 00 00 21
    // gives 0x21.
    if (::lgetxattr(path.c_str(), "system.ntfs_attrib_be", bytes, sizeof bytes) != 4) {
        return std::nullopt;
    }
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
}

NtfsRecord ntfsRecordOf(const std::string& device, const std::string& pathInVolume) {
    NtfsRecord record;
    std::string dump;
    // The dump is parsed even when failure is set, which yields whatever it holds, possibly
    // nothing.
    record.failure = runTool({"ntfsinfo", "-F", pathInVolume, device}, &dump);
    std::istringstream lines(dump);
    // Lines such as "\tFile attributes:\t READONLY ARCHIVE (0x00000021)"; the first one is the
    // standard information's, the one Windows shows.
    for (std::string line; std::getline(lines, line);) {
        const std::size_t words = line.find("File attributes:");
        const std::size_t open = line.rfind("(0x");
        // Only the first matching line sets the word. On "(0x00000021)", the text starts after the
        // parenthesis, and stoul in base 16 skips the 0x and stops at the ")", giving 0x21.
        if (words != std::string::npos && open != std::string::npos && !record.attributeWord) {
            record.attributeWord = std::stoul(line.substr(open + 1), nullptr, 16);
        }
        const std::size_t name = line.find("Attribute name:");
        const std::size_t quote = line.find('\'', name);
        if (name != std::string::npos && quote != std::string::npos) {
            // The name is the text between the first quote after the label and the last quote on
            // the line, so "Attribute name: 'DOSATTRIB'" gives DOSATTRIB.
            record.namedAttributes.push_back(line.substr(quote + 1, line.rfind('\'') - quote - 1));
        }
    }
    return record;
}

}  // namespace test_support
