// How a file is known to be on an ntfs-3g volume: its file system is FUSE (statfs f_type) and
// the file answers system.ntfs_attrib_be with a 4-byte word. The mount table cannot tell it: an
// ntfs-3g mount shows only "fuseblk" (exfat-fuse looks the same) or "fuse" for an image, and the
// source device that libblkid could probe is unreadable to an ordinary user. Asking the file
// itself works for every user and every way the disk was mounted. The kernel's ntfs3 answers the
// same name; it is left out (no FUSE) until it can be tried on a kernel that has it.
#include "platform/posix/ntfs_attribute_word.h"

#include <linux/magic.h>
#include <sys/vfs.h>
#include <sys/xattr.h>

#include <cerrno>

#include "platform/file_attributes.h"
#include "platform/posix/errno_kinds.h"

namespace platform::posix {
namespace {

constexpr const char* kNtfsAttributeName = "system.ntfs_attrib_be";
constexpr std::uint32_t kDosBits = kAttributeBits;

bool isFuse(const struct statfs& info) { return info.f_type == FUSE_SUPER_MAGIC; }

// The big-endian word in bytes when exactly four were read.
std::optional<std::uint32_t> wordOf(const unsigned char (&bytes)[4], ssize_t length) {
    if (length != 4) return std::nullopt;
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
}

}  // namespace

std::optional<std::uint32_t> ntfsAttributeWordOnFuse(int fd) {
    unsigned char bytes[4];
    return wordOf(bytes, ::fgetxattr(fd, kNtfsAttributeName, bytes, sizeof bytes));
}

std::optional<std::uint32_t> ntfsAttributeWordAt(const std::string& path) {
    struct statfs info {};
    if (::statfs(path.c_str(), &info) != 0 || !isFuse(info)) return std::nullopt;
    unsigned char bytes[4];
    return wordOf(bytes, ::lgetxattr(path.c_str(), kNtfsAttributeName, bytes, sizeof bytes));
}

MaybeError setNtfsAttributeWord(int fd, std::uint32_t word, const std::string& path) {
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(word >> 24), static_cast<unsigned char>(word >> 16),
        static_cast<unsigned char>(word >> 8), static_cast<unsigned char>(word)};
    if (::fsetxattr(fd, kNtfsAttributeName, bytes, sizeof bytes, 0) != 0)
        return posix::errorOf(errno, OsError::Operation::SetAttributes, "setxattr", path);
    return std::nullopt;
}

std::uint32_t ntfsWordWithDosBits(std::uint32_t word, std::uint32_t dosBits) {
    return (word & ~(kDosBits | kAttributeNormal)) | (dosBits & kDosBits);
}

std::uint32_t dosBitsOfNtfsWord(std::uint32_t word) {
    const std::uint32_t bits = word & kDosBits;
    return bits != 0 ? bits : kAttributeNormal;
}

}  // namespace platform::posix
