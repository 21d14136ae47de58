#include "platform/path_parts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PathParts, PathsOfWindowsAreTheOtherSystemsFormOnLinux) {
    const struct {
        std::string path;
        bool other;
    } cases[] = {
        {"C:\\t\\log0.txt", true},  // a drive letter and backslashes
        {"c:/t/log0.txt", true},    // a drive letter with slashes
        {"\\\\server\\share\\a.bin", true},
        {"logs\\a.bin", true},  // relative, backslash-separated
        {"/home/u/C:/a.bin", false},
        {"/home/u/a.bin", false},
        {"a.bin", false},
        {"C:", false},  // a name of two characters
        {"C:a.bin", false},
        {"1:/a.bin", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::isOtherSystemPath(c.path), c.other) << c.path;
}

}  // namespace
