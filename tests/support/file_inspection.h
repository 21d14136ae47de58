#pragma once

#include <string>

namespace test_support {

// A file's attributes as the disk holds them, read past the program's own file layer and
// without following a link: the user.DOSATTRIB text, empty when there is none.
std::string dosAttributeText(const std::string& path);
// The permission bits (07777) of what is at path, -1 when nothing is.
int modeBits(const std::string& path);
// True when a symbolic link is at path.
bool isSymbolicLink(const std::string& path);
// The text user.DOSATTRIB holds for bits, as Samba writes it ("0x27"); none is 0x80, normal.
std::string dosAttributeTextOf(unsigned bits);

}  // namespace test_support
