#pragma once

#include <string>

namespace winui {

// The file version a program's version resource gives: the FileVersion text of the string table
// its translation list names first, or, when that text is empty, the four fixed file-version
// numbers as "major.minor.release.build". Empty when the program has no readable version
// resource.
std::wstring fileVersionOf(const std::wstring& programPath);

// The path of the running program, for its own version resource.
std::wstring runningProgramPath();

// The caption with the version after it: caption + "     Ver " + version. An empty version still
// gets the "     Ver ".
std::wstring titleWithVersion(const std::wstring& caption, const std::wstring& version);

}  // namespace winui
