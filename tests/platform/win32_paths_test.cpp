// Paths, names and texts on Windows: what platform/win32/ answers where Linux answers otherwise.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "platform/code_page.h"
#include "platform/path_parts.h"
#include "platform/volumes.h"

namespace {

TEST(Win32Paths, TheFileNameStartsPastTheLastBackslashSlashOrDriveColon) {
    const struct {
        std::string path;
        std::size_t start;
    } cases[] = {
        {"C:\\t\\log0.txt", 5},
        {"C:log0.txt", 2},
        {"t/sub\\a.bin", 6},
        {"\\\\server\\share\\f", 15},
        {"name.txt", 0},
        {"C:\\t\\", 5},
        {"D:", 2},
        {"a\\b/c", 4},
    };
    // For example, in "C:\t\log0.txt" the characters C, colon, backslash, t and backslash come
    // first, so the name starts at index 5. A path ending in a separator or a colon, such as "D:",
    // gives its full length: an empty name.
    for (const auto& c : cases) EXPECT_EQ(platform::fileNameStart(c.path), c.start) << c.path;
}

TEST(Win32Paths, OnlyAPosixAbsolutePathIsTheOtherSystemsForm) {
    const struct {
        std::string path;
        bool other;
    } cases[] = {
        {"/home/u/x.txt", true},
        {"/x", true},
        {"//server/share/x.txt", false},
        {"\\\\server\\share\\x", false},
        {"C:\\t\\x.txt", false},
        {"C:/t/x.txt", false},
        {"t\\x.txt", false},
        {"x/y.txt", false},
        {"\\t\\x.txt", false},
    };
    // Only a single leading slash marks the other system's form. "//server/share" is a UNC path
    // written with forward slashes, and "\t\x.txt" is rooted on the current drive.
    for (const auto& c : cases) EXPECT_EQ(platform::isOtherSystemPath(c.path), c.other) << c.path;
}

TEST(Win32Paths, NamesCompareWithoutCaseAndEitherSlash) {
    const struct {
        std::string first, second;
        bool same;
    } cases[] = {
        {"C:\\T\\Fillforge.INI", "c:/t/fillforge.ini", true},
        {"C:\\t\\caf\xC3\xA9.txt", "C:\\T\\CAF\xC3\x89.TXT", true},  // é and É
        {"C:\\t\\a.txt", "C:\\t\\b.txt", false},
        {"C:\\t\\a.txt", "C:\\t\\a.txt ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::samePath(c.first, c.second), c.same) << c.first << " / " << c.second;
}

TEST(Win32Paths, TheFillByteIsTheFormInTheAnsiCodePageWithNoBestFit) {
    // The system code page is named "CP" followed by the number GetACP returns.
    EXPECT_EQ(platform::systemCodePage(), "CP" + std::to_string(GetACP()));
    const struct {
        char32_t character;
        std::string codePage;
        std::optional<char> form;
    } cases[] = {
        {U'A', "CP1252", 'A'},
        {U'\u20AC', "CP1252", '\x80'},  // the euro sign
        {U'\u00E9', "windows-1252", '\xE9'},
        {U'\u03A9', "CP1252", std::nullopt},  // Omega: no form, and never "O" as a best fit
        {U'\u03A9', "CP1253", '\xD9'},        // Greek
        {U'\u00E9', "UTF-8", std::nullopt},   // two bytes there
        {U'\0', "CP1252", std::nullopt},
        {U'A', "no such code page", std::nullopt},
    };
    // The expected form is empty where the character needs more than one byte, would only map
    // through a best fit, is NUL, or the code page is unknown. An alias such as "windows-1252" is
    // accepted.
    for (const auto& c : cases)
        EXPECT_EQ(platform::singleByteForm(c.character, c.codePage), c.form)
            << static_cast<unsigned>(c.character) << " in " << c.codePage;
}

TEST(Win32Paths, ATargetsDriveIsTheRootOfItsFullPath) {
    platform::Volumes& volumes = platform::systemVolumes();
    wchar_t current[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, current);
    // A relative path is resolved against the current directory, so "." gives the current drive's
    // root, which ends in a backslash.
    const std::string here = volumes.driveOf(".");
    ASSERT_FALSE(here.empty());
    EXPECT_EQ(here.back(), '\\');
    // A relative path whose folders do not exist still resolves to the same root as ".".
    EXPECT_EQ(volumes.driveOf("no\\such\\folder\\x.txt"), here);  // nothing of it need exist
    EXPECT_EQ(volumes.driveOf("C:\\no such\\x.txt"), "C:\\");
    EXPECT_TRUE(volumes.canEnter("C:\\"));
    // A bare drive letter is accepted as well as its root, while an empty name is refused.
    EXPECT_TRUE(volumes.canEnter("C"));
    EXPECT_FALSE(volumes.canEnter(""));
    const auto drives = volumes.drives();
    ASSERT_FALSE(drives.empty());
    // The first drive listed is a root of three characters: letter, colon, backslash.
    EXPECT_EQ(drives.front().drive.size(), 3u) << drives.front().drive;  // "C:\"
}

}  // namespace
