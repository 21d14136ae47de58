#include "core/list_location.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/temp_folder.h"

namespace {

TEST(ListLocation, BesideTheProgramWheneverTheFileExistsOrCanBeMade) {
    test_support::TempFolder folder;
    const std::string config = folder.file("config");
    const std::string program = folder.file("bin/fillforge");
    std::filesystem::create_directory(folder.file("bin"));

    EXPECT_EQ(core::chooseListPath(program, config), folder.file("bin/fillforge.ini"));
    EXPECT_EQ(core::chooseListPath(folder.file("gone/fillforge"), config),
              config + "/fillforge.ini");

    // A folder that cannot be changed (root ignores permission bits, not the immutable flag).
    const std::string bin = folder.file("bin");
    if (std::system(("chattr +i '" + bin + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "chattr +i is not possible here";
    const std::string moved = core::chooseListPath(program, config);
    std::system(("chattr -i '" + bin + "'").c_str());
    EXPECT_EQ(moved, config + "/fillforge.ini");

    test_support::writeFile(folder.file("bin/fillforge.ini"), "[General]\n");
    std::system(("chattr +i '" + bin + "'").c_str());
    const std::string kept = core::chooseListPath(program, config);
    std::system(("chattr -i '" + bin + "'").c_str());
    EXPECT_EQ(kept, folder.file("bin/fillforge.ini"));
}

}  // namespace
