#include "platform/program_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/run_tool.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr const char* kExpectedPath = "FILLFORGE_EXPECTED_PROGRAM_PATH";
constexpr const char* kReplaceSelf = "FILLFORGE_REPLACE_PROGRAM";

// The inner half of the test below, run only by it, in a copy of this program. It can first
// replace its own file, as an upgrade does while the program runs.
TEST(ProgramPath, DISABLED_NamesTheCopyThatRuns) {
    const char* expected = std::getenv(kExpectedPath);
    ASSERT_NE(expected, nullptr);
    if (std::getenv(kReplaceSelf) != nullptr) {
        ASSERT_EQ(::unlink(expected), 0);
        test_support::writeFile(expected, "the new version");
    }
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
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced while it runs" : "as it is");
        std::filesystem::copy_file(self.value(), copy,
                                   std::filesystem::copy_options::overwrite_existing);
        ::setenv(kExpectedPath, copy.c_str(), 1);
        if (replaced) ::setenv(kReplaceSelf, "1", 1);
        const std::string failure =
            test_support::runTool({copy, "--gtest_also_run_disabled_tests",
                                   "--gtest_filter=ProgramPath.DISABLED_NamesTheCopyThatRuns"});
        ::unsetenv(kExpectedPath);
        ::unsetenv(kReplaceSelf);
        EXPECT_EQ(failure, "");
    }
}

}  // namespace
