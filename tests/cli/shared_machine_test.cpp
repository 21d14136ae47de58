// fillforge-cli on a machine shared with someone hostile: a victim and an attacker, each an
// ordinary user of its own (uids 65534 and 65533), root running the program, a sticky tmpfs
// anyone may write (as /tmp is) and stand-ins for system files. Races run for a bounded number
// of tries and must never be won. Cases that need root skip themselves with the reason.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/whole_file.h"
#include "tests/cli/cli_program.h"
#include "tests/support/as_user.h"
#include "tests/support/child_process.h"
#include "tests/support/file_inspection.h"
#include "tests/support/scratch_volume.h"
#include "tests/support/temp_folder.h"

namespace {

using cli_tests::cliProgram;
using cli_tests::listText;
using test_support::ChildOptions;
using test_support::ChildResult;
using test_support::readFile;
using test_support::writeFile;

constexpr uid_t kVictim = test_support::kOrdinaryUser;
constexpr uid_t kAttacker = 65533;  // no account needed: a uid is enough

// Makes the calling child uid (and the same gid) for good, or ends it.
void become(uid_t uid) {
    if (setgroups(0, nullptr) != 0 || setresgid(uid, uid, uid) != 0 || setresuid(uid, uid, uid))
        _exit(126);
}

// Runs work as the attacker; empty on success.
std::string asAttacker(const std::function<std::string()>& work) {
    return test_support::runAsUser(kAttacker, kAttacker, work);
}

std::string failureOf(bool ok, const std::string& what) {
    return ok ? "" : what + ": " + std::strerror(errno);
}

// A kernel setting (under /proc/sys) set for one test and put back as it was after it.
class KernelSetting {
public:
    KernelSetting(const std::string& name, const std::string& value)
        : m_path("/proc/sys/" + name), m_before(readFile(m_path)) {
        writeFile(m_path, value + "\n");
        m_set = readFile(m_path) == value + "\n";
    }
    ~KernelSetting() {
        if (!m_before.empty()) writeFile(m_path, m_before);
    }
    bool set() const { return m_set; }

private:
    std::string m_path;
    std::string m_before;
    bool m_set = false;
};

class SharedMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "two users and root running the program need root";
        ASSERT_TRUE(volume.ready()) << volume.skipReason();
        shared = volume.mountPoint();
        ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);  // sticky and anyone's, as /tmp is
        ASSERT_EQ(::chmod(std::filesystem::path(shared).parent_path().c_str(), 0755), 0);
        // The victim's own folder, which only the victim writes, on the same drive (a hard link
        // cannot cross drives).
        victimHome = shared + "/victim";
        ASSERT_EQ(::mkdir(victimHome.c_str(), 0755), 0);
        ASSERT_EQ(::chown(victimHome.c_str(), kVictim, kVictim), 0);
        ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
        // Root's own folder, for the stand-ins of system files and root's home.
        system = folder.file("etc");
        ASSERT_EQ(::mkdir(system.c_str(), 0700), 0);
        rootHome = folder.file("root-home");
        ASSERT_EQ(::mkdir(rootHome.c_str(), 0700), 0);
    }

    // fillforge-cli as uid (0 for root) with HOME at home.
    ChildResult run(uid_t uid, const std::string& program, std::vector<std::string> arguments,
                    const std::string& home, std::vector<std::string> environment = {}) {
        arguments.insert(arguments.begin(), program);
        ChildOptions options;
        options.workingFolder = folder.path();
        options.environment = {"LC_ALL=C.UTF-8", "HOME=" + home, "XDG_CONFIG_HOME="};
        options.environment.insert(options.environment.end(), environment.begin(),
                                   environment.end());
        if (uid != 0) options.inChild = [uid] { become(uid); };
        return test_support::runChild(arguments, options);
    }

    // A copy of fillforge-cli at path, root's, as an administrator would put it there.
    std::string programAt(const std::string& path) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::filesystem::copy_file(cliProgram(), path);
        ::chmod(path.c_str(), 0755);
        return path;
    }

    // Room for a copy of the program or two: a sanitizer build of it is some 35 MB.
    test_support::ScratchVolume volume =
        test_support::ScratchVolume::tmpfs(std::uint64_t{128} << 20);
    test_support::TempFolder folder;
    std::string shared;
    std::string victimHome;
    std::string system;
    std::string rootHome;
};

// Root runs a program that lies in a folder anyone may write (/tmp): the attacker's list there,
// a numbered one beside a list made a folder, and a link at the list's name are never read, so
// the root-owned stand-in for /etc/shadow they name keeps its bytes. Root's list is its own.
TEST_F(SharedMachineTest, RootsBatchTakesNoListFromAFolderOthersMayWrite) {
    const std::string shadow = system + "/shadow";
    writeFile(shadow, "root:secret\n");
    const std::string program = programAt(shared + "/fillforge-cli");
    const std::string rows = listText({{shadow, "5", "B", "", "1"}});
    struct Case {
        const char* name;
        std::function<std::string()> plant;
    };
    const Case cases[] = {
        {"a list at the program's list name",
         [&] {
             writeFile(shared + "/fillforge.ini", rows);
             return failureOf(readFile(shared + "/fillforge.ini") == rows, "write the list");
         }},
        {"the list a folder, a numbered list beside it",
         [&] {
             const bool made = ::mkdir((shared + "/fillforge.ini").c_str(), 0755) == 0;
             writeFile(shared + "/fillforge5.ini", rows);
             return failureOf(made, "mkdir");
         }},
        {"a link at the list's name to a list elsewhere",
         [&] {
             writeFile(shared + "/rows.txt", rows);
             return failureOf(::symlink("rows.txt", (shared + "/fillforge.ini").c_str()) == 0,
                              "symlink");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* name : {"fillforge.ini", "fillforge5.ini", "rows.txt"}) {
            std::filesystem::remove(shared + "/" + name);
        }
        ASSERT_EQ(asAttacker(c.plant), "");

        const ChildResult result = run(0, program, {"--verbose", "batch"}, rootHome);

        EXPECT_EQ(readFile(shadow), "root:secret\n") << result.errors;
        EXPECT_NE(result.errors.find("the window's list is " + rootHome +
                                     "/.config/fillforge/fillforge.ini"),
                  std::string::npos)
            << result.errors;
    }
}

// Root's environment names another user's configuration folder (su without "-", sudo -E): the
// list there, and the root-owned file it names, are left alone; root's own folder is used.
TEST_F(SharedMachineTest, RootsBatchTakesNoListFromAnotherUsersConfiguration) {
    const std::string standIn = system + "/crontab";
    writeFile(standIn, "kept\n");
    // Installed: a usr tree's program folder is the system's, so the list is the per-user one.
    const std::string program = programAt(folder.file("usr/lib/fillforge/fillforge-cli"));
    const std::string userConfig = victimHome + "/.config";
    ASSERT_EQ(
        test_support::runAsUser(kVictim, kVictim,
                                [&] {
                                    std::filesystem::create_directories(userConfig + "/fillforge");
                                    writeFile(userConfig + "/fillforge/fillforge.ini",
                                              listText({{standIn, "3", "B", "", "1"}}));
                                    return std::string();
                                }),
        "");

    const ChildResult result =
        run(0, program, {"--verbose", "batch"}, rootHome, {"XDG_CONFIG_HOME=" + userConfig});

    EXPECT_EQ(readFile(standIn), "kept\n") << result.errors;
    EXPECT_NE(
        result.errors.find("the window's list is " + rootHome + "/.config/fillforge/fillforge.ini"),
        std::string::npos)
        << result.errors;
}

// The list is saved by a root that finds the attacker's links at its name: planted before (the
// kernel's fs.protected_symlinks off, as some systems have it), or swapped in and out during the
// saves. No save ever reaches the root-owned stand-in or makes the file a dangling link names.
TEST_F(SharedMachineTest, ASaveNeverFollowsALinkTheAttackerPutsAtItsName) {
    const KernelSetting unprotected("fs/protected_symlinks", "0");
    ASSERT_TRUE(unprotected.set());
    const std::string list = shared + "/fillforge.ini";
    const std::string standIn = system + "/passwd";
    const std::string cronFile = system + "/evil";  // what a dangling link names
    writeFile(standIn, "root:x:0:0\n");

    // Planted before the save: refused, and nothing written.
    ASSERT_EQ(asAttacker([&] {
                  return failureOf(::symlink(standIn.c_str(), list.c_str()) == 0, "symlink");
              }),
              "");
    const platform::MaybeError refused = platform::replaceFileAtomically(list, "[General]\n");
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->describe().find("another user's symbolic link"), std::string::npos)
        << refused->describe();
    EXPECT_EQ(readFile(standIn), "root:x:0:0\n");
    ASSERT_EQ(asAttacker([&] { return failureOf(::unlink(list.c_str()) == 0, "unlink"); }), "");

    // Swapped in and out while root saves, again and again.
    const pid_t attacker = fork();
    ASSERT_GE(attacker, 0);
    if (attacker == 0) {
        become(kAttacker);
        for (int i = 0; i < 2000000; ++i) {
            const char* target = i % 2 ? standIn.c_str() : cronFile.c_str();
            if (::symlink(target, list.c_str()) == 0) ::unlink(list.c_str());
        }
        _exit(0);
    }
    for (int attempt = 0; attempt < 400; ++attempt) {
        (void)platform::replaceFileAtomically(list, "* * * * * root evil\n");
        ::unlink(list.c_str());  // root's file, or the attacker's link of the moment
    }
    ::kill(attacker, SIGKILL);
    ::waitpid(attacker, nullptr, 0);

    EXPECT_EQ(readFile(standIn), "root:x:0:0\n");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(cronFile)));
}

// Hard links the attacker makes (fs.protected_hardlinks off) to the victim's file elsewhere: the
// victim's run at that name only removes the name, so the file keeps its mode, tags and bytes;
// a link made again between the removal and the new file is refused, never rewritten; and the
// attacker's own file in the sticky folder is not written through either.
TEST_F(SharedMachineTest, AHardLinkOrAnotherUsersFileAtTheTargetIsNeverWrittenThrough) {
    const KernelSetting hardlinks("fs/protected_hardlinks", "0");
    const KernelSetting regular("fs/protected_regular", "0");
    ASSERT_TRUE(hardlinks.set());
    ASSERT_TRUE(regular.set());
    const std::string precious = victimHome + "/notes.txt";
    const std::string target = shared + "/fill.bin";
    const std::string program = cliProgram();

    // A read-only file of the victim's: a planted link must not make it writable or tag it.
    ASSERT_EQ(test_support::runAsUser(kVictim, kVictim,
                                      [&] {
                                          writeFile(precious, "precious\n");
                                          return failureOf(::chmod(precious.c_str(), 0444) == 0,
                                                           "chmod");
                                      }),
              "");
    ASSERT_EQ(asAttacker(
                  [&] { return failureOf(::link(precious.c_str(), target.c_str()) == 0, "link"); }),
              "");
    ChildResult result = run(kVictim, program, {"create", target, "--size", "10"}, victimHome);
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_EQ(test_support::modeBits(precious), 0444);
    EXPECT_EQ(test_support::dosAttributeText(precious), "");
    EXPECT_EQ(readFile(precious), "precious\n");
    ::unlink(target.c_str());

    // The link made again and again while the victim replaces the file at its name.
    ASSERT_EQ(::chmod(precious.c_str(), 0644), 0);
    const pid_t attacker = fork();
    ASSERT_GE(attacker, 0);
    if (attacker == 0) {
        become(kAttacker);
        for (;;) (void)::link(precious.c_str(), target.c_str());
    }
    int refusedTries = 0;
    for (int attempt = 0; attempt < 150 && readFile(precious) == "precious\n"; ++attempt) {
        result = run(kVictim, program, {"create", target, "--size", "10"}, victimHome);
        if (result.exitStatus != 0) ++refusedTries;
    }
    ::kill(attacker, SIGKILL);
    ::waitpid(attacker, nullptr, 0);
    EXPECT_EQ(readFile(precious), "precious\n") << result.errors;
    std::cout << "[          ] " << refusedTries
              << " of the runs found the name again and refused\n";
    ::unlink(target.c_str());

    // The attacker's own file in the sticky folder: the victim cannot remove it, and does not
    // write into it instead.
    ASSERT_EQ(asAttacker([&] {
                  writeFile(target, "attacker's\n");
                  return failureOf(::chmod(target.c_str(), 0666) == 0, "chmod");
              }),
              "");
    result = run(kVictim, program, {"create", target, "--size", "10"}, victimHome);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.errors.find("another user's file in a folder others may write"),
              std::string::npos)
        << result.errors;
    EXPECT_EQ(readFile(target), "attacker's\n");
}

// A link at the target that the running user does not own, or that lies in a system folder, is
// left as it is, with a message that says what it is and how to write through it on purpose; a
// link of the user's own elsewhere is replaced, as always. The system folder is a tmpfs over /opt
// in a mount namespace of the test's own, so nothing real is at stake.
TEST_F(SharedMachineTest, ALinkOfAnotherUserOrInASystemFolderIsNotReplacedByRoot) {
    const std::string standIn = system + "/resolv.conf";
    writeFile(standIn, "nameserver 127.0.0.1\n");
    const std::string program = cliProgram();
    struct Case {
        const char* name;
        uid_t linkOwner;
        bool replaced;
        const char* said;
    };
    const Case cases[] = {
        {"root's own link in root's folder", 0, true, ""},
        {"another user's link", kAttacker, false, "belongs to another user (uid 65533)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string link = rootHome + "/link.conf";
        std::filesystem::remove(link);
        ASSERT_EQ(::symlink(standIn.c_str(), link.c_str()), 0);
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);

        const ChildResult result = run(0, program, {"create", link, "--size", "4"}, rootHome);

        EXPECT_EQ(result.exitStatus, c.replaced ? 0 : 1) << result.errors;
        EXPECT_EQ(test_support::isSymbolicLink(link), !c.replaced);
        EXPECT_EQ(readFile(standIn), "nameserver 127.0.0.1\n");
        EXPECT_NE(result.errors.find(c.said), std::string::npos) << result.errors;
        if (!c.replaced) {
            EXPECT_NE(result.errors.find("To write the file it leads to, name that file"),
                      std::string::npos)
                << result.errors;
        }
    }

    // /opt/localtime -> /opt/zoneinfo/UTC, root's own link in a system folder.
    const std::string script =
        "mount -t tmpfs fillforge-test /opt && mkdir /opt/zoneinfo && echo UTC > "
        "/opt/zoneinfo/UTC && ln -s /opt/zoneinfo/UTC /opt/localtime && \"$0\" create "
        "/opt/localtime --size 4; echo \"status $?\"; test -L /opt/localtime && echo still-a-link; "
        "cat /opt/zoneinfo/UTC";
    ChildOptions options;
    options.environment = {"LC_ALL=C.UTF-8"};
    const ChildResult result = test_support::runChild(
        {"unshare", "--mount", "--propagation", "private", "sh", "-c", script, program}, options);
    EXPECT_NE(result.output.find("status 1\nstill-a-link\nUTC\n"), std::string::npos)
        << result.output << result.errors;
    EXPECT_NE(result.errors.find("in the system folder /opt"), std::string::npos) << result.errors;
}

// fillforge-cli as this test runs, in a temporary folder.
ChildResult runHere(const test_support::TempFolder& folder, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), cliProgram());
    ChildOptions options;
    options.workingFolder = folder.path();
    options.environment = {"LC_ALL=C.UTF-8"};
    return test_support::runChild(arguments, options);
}

// The kernel's own file systems report their settings as regular files: a row naming one
// (/proc/self/comm is the process's name, writable by its owner) is refused before it is
// touched, naming the row, and the other rows are made.
TEST(KernelFileSystems, ATargetOnProcOrSysIsRefusedBeforeItIsTouched) {
    test_support::TempFolder folder;
    const std::string made = folder.file("made.bin");
    writeFile(folder.file("list.ini"),
              listText({{"/proc/self/comm", "4", "B", "", "1"},
                        {"/sys/kernel/fillforge-test.bin", "4", "B", "", "1"},
                        {made, "4", "B", "", "1"}}));

    const ChildResult batch = runHere(folder, {"batch", folder.file("list.ini")});

    EXPECT_EQ(batch.exitStatus, 1) << batch.errors;
    EXPECT_NE(
        batch.errors.find("Row 1: Will not write \"/proc/self/comm\": it is on the kernel's proc "
                          "file system"),
        std::string::npos)
        << batch.errors;
    EXPECT_NE(
        batch.errors.find("Row 2: Will not write \"/sys/kernel/fillforge-test.bin\": it is on "
                          "the kernel's sysfs file system"),
        std::string::npos)
        << batch.errors;
    EXPECT_EQ(test_support::fileSize(made), 4);

    const ChildResult create = runHere(folder, {"create", "/proc/self/comm", "--size", "4"});
    EXPECT_EQ(create.exitStatus, 1);
    EXPECT_NE(create.errors.find("it is on the kernel's proc file system"), std::string::npos)
        << create.errors;
}

// Every line of what was written to stderr, each a message of its own.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A name holding C1 controls (U+009B is CSI to a terminal, in UTF-8 or as one byte) or a line
// feed is shown escaped: no control reaches the terminal, and a line feed cannot begin a line
// that looks like a message of the program's own.
TEST(TerminalText, ControlsAndLineBreaksInANameAreShownEscaped) {
    test_support::TempFolder folder;
    struct Case {
        std::string name;
        std::string shown;
    };
    const Case cases[] = {
        {"csi\xc2\x9b"
         "31m.bin",
         "csi\\u009B31m.bin"},
        {"byte\x9b"
         "2J.bin",
         "byte\\x9B2J.bin"},
        {"two\nfillforge-cli: forged.bin", "two\\x0Afillforge-cli: forged.bin"},
        {"\xc3\xa9t\xc3\xa9.bin",
         "\xc3\xa9t\xc3\xa9.bin"},  // letters beyond ASCII stay as they are
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        writeFile(folder.file(c.name), "old");

        const ChildResult result =
            runHere(folder, {"create", folder.file(c.name), "--size", "1", "--no-overwrite"});

        const std::vector<std::string> lines = linesOf(result.errors);
        ASSERT_EQ(lines.size(), 1u) << result.errors;
        EXPECT_EQ(lines[0], "fillforge-cli: " + folder.file(c.shown) + ": File Allready Exist !!");
        EXPECT_EQ(result.errors.find("\x9b"), std::string::npos);

        // The name as a list's, in --verbose's lines too.
        writeFile(folder.file(c.name), "[General]\nItemsAmount=0\n");
        const ChildResult verbose = runHere(folder, {"--verbose", "batch", folder.file(c.name)});
        EXPECT_EQ(linesOf(verbose.errors),
                  (std::vector<std::string>{
                      "fillforge-cli: " + folder.file(c.shown) + ": 0 rows",
                      "fillforge-cli: " + folder.file(c.shown) + ": the list has no rows"}));
    }
}

// A drive's mount point holding a C1 control reaches --json escaped, as JSON escapes the C0
// ones, so that a terminal shows it as text.
TEST(TerminalText, JsonShowsC1ControlsEscaped) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a drive needs root";
    const test_support::ScratchVolume volume = test_support::ScratchVolume::tmpfs(1 << 20,
                                                                                  "mnt\xc2\x9b"
                                                                                  "2J");
    ASSERT_TRUE(volume.ready()) << volume.skipReason();
    test_support::TempFolder folder;

    const ChildResult result = runHere(folder, {"drives", "--json"});

    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_NE(result.output.find("mnt\\u009b2J"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("\x9b"), std::string::npos);
}

}  // namespace
