// The version the title shows, read from a program's version resource.
#include "winui/version_title.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A program beside this test's own folder: the build's programs lie one folder up.
std::wstring programInBuild(const std::wstring& name) {
    const std::wstring self = winui::runningProgramPath();
    const std::wstring tests = self.substr(0, self.find_last_of(L"\\/"));
    return tests.substr(0, tests.find_last_of(L"\\/") + 1) + name;
}

// The folder of the running test program itself, separator kept.
std::wstring programInTests(const std::wstring& name) {
    const std::wstring self = winui::runningProgramPath();
    return self.substr(0, self.find_last_of(L"\\/") + 1) + name;
}

// Each case is one level of fallback: the FileVersion text, then the fixed numbers when that text
// is empty, then empty for no resource or no file.
TEST(FileVersion, IsTheFileVersionTextElseTheFixedNumbersElseEmpty) {
    const struct {
        const char* what;
        std::wstring program;
        std::wstring version;
    } cases[] = {
        {"fillforge.exe: its FileVersion text", programInBuild(L"fillforge.exe"),
         L"" FILLFORGE_VERSION},
        {"an empty FileVersion text: the fixed numbers", winui::runningProgramPath(), L"1.0.0.3"},
        {"no version resource", programInTests(L"attributes_of.exe"), L""},
        {"no such program", programInTests(L"no such program.exe"), L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(winui::fileVersionOf(c.program), c.version);
    }
}

TEST(FileVersion, TheTitleKeepsItsFiveBlanksAndVerWhenTheVersionIsEmpty) {
    // The five blanks and Ver stay even with no version, so the title then ends in Ver and a
    // space.
    EXPECT_EQ(winui::titleWithVersion(L"Fillforges", L"1.0.0.3"), L"Fillforges     Ver 1.0.0.3");
    EXPECT_EQ(winui::titleWithVersion(L"Fillforges", L""), L"Fillforges     Ver ");
}

}  // namespace
