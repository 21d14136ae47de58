#include "platform/program_path.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/run_tool.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr const char* kExpectedPath = "FILLFORGE_EXPECTED_PROGRAM_PATH";

// The inner half of the test below, run only by it, in a copy of this program.
TEST(ProgramPath, DISABLED_NamesTheCopyThatRuns) {
    const char* expected = std::getenv(kExpectedPath);
    ASSERT_NE(expected, nullptr);
    const platform::Result<std::string> path = platform::runningProgramPath();
    ASSERT_TRUE(path.ok()) << path.error().describe();
    EXPECT_EQ(path.value(), expected);
}

TEST(ProgramPath, NamesTheProgramByteForByteInAFolderThatIsNotUtf8) {
    const platform::Result<std::string> self = platform::runningProgramPath();
    ASSERT_TRUE(self.ok()) << self.error().describe();
    struct stat named {};
    struct stat running {};
    ASSERT_EQ(::stat(self.value().c_str(), &named), 0) << self.value();
    ASSERT_EQ(::stat("/proc/self/exe", &running), 0);
    EXPECT_EQ(named.st_ino, running.st_ino);

    // "café" in Latin-1, which Qt's own program path cannot hold.
    test_support::TempFolder folder;
    const std::string copy = folder.file("caf\xE9") + "/platform_tests";
    std::filesystem::create_directory(folder.file("caf\xE9"));
    std::filesystem::copy_file(self.value(), copy);
    ::setenv(kExpectedPath, copy.c_str(), 1);
    const std::string failure =
        test_support::runTool({copy, "--gtest_also_run_disabled_tests",
                               "--gtest_filter=ProgramPath.DISABLED_NamesTheCopyThatRuns"});
    ::unsetenv(kExpectedPath);
    EXPECT_EQ(failure, "");
}

}  // namespace
