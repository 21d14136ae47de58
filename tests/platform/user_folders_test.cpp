// The per-user settings folder: what the environment names, unless that folder is another
// user's (su without "-", sudo -E hand on the caller's HOME), when the user database decides.
#include "platform/user_folders.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

// An environment variable set for one scope and put back after it.
class EnvironmentValue {
public:
    // The old value is saved first, and an empty string counts as set, so the destructor can
    // restore an empty variable rather than unset it. A nullopt value unsets the variable for the
    // scope.
    EnvironmentValue(const char* name, const std::optional<std::string>& value) : m_name(name) {
        if (const char* before = std::getenv(name)) m_before = before;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~EnvironmentValue() {
        if (m_before)
            ::setenv(m_name, m_before->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the test passes string
    // literals.
    const char* m_name;
    std::optional<std::string> m_before;
};

TEST(UserConfigFolder, AFolderTheEnvironmentNamesCountsOnlyWhileItIsNotAnotherUsers) {
    test_support::TempFolder folder;
    const std::string mine = folder.file("mine");
    const std::string theirs = folder.file("theirs");
    ASSERT_EQ(::mkdir(mine.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(theirs.c_str(), 0755), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        // Only root can give the folder to uid and gid 65533, which makes it not the running
        // user's own.
        ASSERT_EQ(::chown(theirs.c_str(), 65533, 65533), 0);
    }
    // This is the effective user's home according to the user database, the folder expected when
    // HOME names another user's folder.
    const struct passwd* entry = ::getpwuid(::geteuid());
    ASSERT_NE(entry, nullptr);
    const std::string database = entry->pw_dir;

    struct Case {
        const char* name;
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string expected;
        bool needsRoot;
    };
    // A relative XDG_CONFIG_HOME, or one that belongs to another user, falls back to HOME. For
    // example, "relative" with HOME set to mine gives mine/.config/fillforge. With neither
    // variable set, the expected result is empty.
    const Case cases[] = {
        {"own XDG_CONFIG_HOME", mine, theirs, mine + "/fillforge", false},
        {"relative XDG_CONFIG_HOME", "relative", mine, mine + "/.config/fillforge", false},
        {"own HOME", std::nullopt, mine, mine + "/.config/fillforge", false},
        {"no HOME", std::nullopt, std::nullopt, "", false},
        {"another user's XDG_CONFIG_HOME", theirs, mine, mine + "/.config/fillforge", true},
        {"another user's HOME", std::nullopt, theirs, database + "/.config/fillforge", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases that need a folder owned by someone else are skipped one at a time, in gtest's
        // printing style, so the cases before them still run.
        if (c.needsRoot && !root) {
            std::cout << "[          ] " << c.name << ": only root can give a folder away\n";
            continue;
        }
        // Both variables are set or unset for this case only. The destructors restore them at the
        // end of each pass, home first and then xdg.
        const EnvironmentValue xdg("XDG_CONFIG_HOME", c.xdg);
        const EnvironmentValue home("HOME", c.home);
        EXPECT_EQ(platform::userConfigFolder("fillforge"), c.expected);
    }
}

}  // namespace
