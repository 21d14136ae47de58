#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

// A file's attributes as the disk holds them, read past the program's own file layer and
// without following a link: the user.DOSATTRIB text, empty when there is none.
std::string dosAttributeText(const std::string& path);
// The permission bits (07777) of what is at path, -1 when nothing is.
int modeBits(const std::string& path);
// The disk space the file at path holds, whether its size needs it or not (a reservation past
// its end counts); -1 when nothing is there.
long long allocatedBytes(const std::string& path);
// True when a symbolic link is at path.
bool isSymbolicLink(const std::string& path);
// The text user.DOSATTRIB holds for bits, as Samba writes it ("0x27"); none is 0x80, normal.
std::string dosAttributeTextOf(unsigned bits);
// The bits a file given bits shows when read back: bits themselves, but for Archive under
// Wine, which shows it on every regular file (Windows shows it only where it was set).
unsigned shownAttributeBits(unsigned bits);

// The NTFS attribute word of what is at path on an ntfs-3g volume (system.ntfs_attrib_be), empty
// where there is none.
std::optional<std::uint32_t> ntfsAttributeWord(const std::string& path);

// A file's MFT record as ntfsinfo reads it from an unmounted NTFS device: the attribute word of
// its standard information and the names of its named attributes (streams such as "DOSATTRIB").
struct NtfsRecord {
    std::string failure;  // why it could not be read; empty when it was
    std::optional<std::uint32_t> attributeWord;
    std::vector<std::string> namedAttributes;
};
NtfsRecord ntfsRecordOf(const std::string& device, const std::string& pathInVolume);

}  // namespace test_support
