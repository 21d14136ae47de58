#pragma once

#include <cstddef>
#include <string>

namespace platform {

// Where the file-name part of path starts: just past its last separator, or 0 when it has none.
// The separator is the system's: '/' on Linux; '\', '/' and a drive's colon on Windows.
std::size_t fileNameStart(const std::string& path);

// True when path is in a form only the other system's paths take, so that using it here would
// make a file of a literal, unintended name: on Linux a drive letter ("C:\logs", "C:/logs"), a
// UNC name ("\\server\share") or a backslash separator ("logs\a.txt"); on Windows an absolute
// POSIX path ("/home/u/a.txt"). A list saved on one system and run on the other meets them.
bool isOtherSystemPath(const std::string& path);

// Why the system would make no file of path's own name, as a clause for "Row 2 (path): ...";
// empty when it would. On Windows a character no Windows name holds (" < > | ? * and control
// characters), a '/' in a path of the \\?\ form (where it is no separator), a last part of
// blanks and dots only (the system drops them, which leaves no name) or one holding a colon
// (which names an alternate data stream of a file, not a file). Linux takes all of these.
std::string unusableFileNameReason(const std::string& path);

// True when the two path texts name the same file as the system compares names: byte for byte
// on Linux, without case (and with '/' as '\') on Windows.
bool samePath(const std::string& first, const std::string& second);

}  // namespace platform
