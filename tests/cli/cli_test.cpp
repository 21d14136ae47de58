// fillforge-cli run as a user runs it: the real executable in a temporary folder, its exit
// status, stdout, stderr and the files it leaves.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file_attributes.h"
#include "platform/file_system.h"
#include "tests/cli/cli_program.h"
#include "tests/support/as_user.h"
#include "tests/support/child_process.h"
#include "tests/support/file_inspection.h"
#include "tests/support/scratch_volume.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unwritable_folder.h"

namespace {

using cli_tests::cliProgram;
using cli_tests::listText;
using test_support::allocatedBytes;
using test_support::ChildOptions;
using test_support::ChildResult;
using test_support::fileSize;
using test_support::readFile;
using test_support::writeFile;

constexpr std::int64_t kMiB = 1024 * 1024;

std::uint32_t attributesOf(const std::string& path) {
    const platform::Result<std::uint32_t> bits = platform::systemFileSystem().attributes(path);
    return bits.ok() ? bits.value() : 0xFFFFFFFFu;
}

// Makes the child an ordinary user before the program starts.
void becomeOrdinaryUser() {
    if (setgroups(0, nullptr) != 0 || setgid(test_support::kOrdinaryGroup) != 0 ||
        setuid(test_support::kOrdinaryUser) != 0)
        _exit(126);
}

std::int64_t freeBytesOf(const std::string& folder) {
    struct statvfs figures {};
    if (statvfs(folder.c_str(), &figures) != 0) return -1;
    return static_cast<std::int64_t>(figures.f_bavail) * figures.f_frsize;
}

// The arguments as a trace names them.
std::string commandLine(const std::vector<std::string>& arguments) {
    std::string shown;
    for (const std::string& argument : arguments) shown += argument + " ";
    return shown;
}

class CliTest : public ::testing::Test {
protected:
    ChildResult run(std::vector<std::string> arguments, ChildOptions options = {}) {
        arguments.insert(arguments.begin(), program);
        if (options.workingFolder.empty()) options.workingFolder = folder.path();
        options.environment.push_back("LC_ALL=C.UTF-8");
        return test_support::runChild(arguments, options);
    }

    test_support::TempFolder folder;
    std::string program = cliProgram();
};

TEST_F(CliTest, EachVerbMakesWhatItIsAskedOrRefusesWithTheCoresText) {
    writeFile(folder.file("old.bin"), "old content");
    writeFile(folder.file("three.ini"), listText({{folder.file("r0.bin"), "1", "K", "A", "1"},
                                                  {folder.file("r1.bin"), "5", "B", "", "0"},
                                                  {folder.file("old.bin"), "2", "B", "", "1"},
                                                  {folder.file("r3.bin"), "3", "B", "HS", "1"}}));
    // Names and texts from outside may hold terminal controls; they are shown, not obeyed.
    writeFile(folder.file("escape.ini"),
              listText({{folder.file("esc\x1b[2J.bin"), "1", "B", "", "1"}}));
    std::filesystem::create_directory(folder.file("sub"));
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string errorText;   // a part of stderr; empty: stderr names no problem
        std::string outputText;  // a part of stdout
    };
    const Case cases[] = {
        {{"create", "a.bin", "--size", "3000"}, 0, "", ""},
        {{"create", "b.bin", "-s", "2K", "--fill", "x", "--attributes", "HRA"}, 0, "", ""},
        {{"create", "old.bin", "--size", "1", "--no-overwrite"},
         1,
         "old.bin: File Allready Exist !!",
         ""},
        {{"create", "c.bin", "--size", "9999999999G"},
         1,
         "File size out of range: 9999999999 x 1073741824 Bytes",
         ""},
        {{"create", "c.bin", "--size", "1", "--fill", "\xE2\x82\xAC"},
         1,
         "Fill Char U+20AC has no single-byte form",
         ""},
        {{"create", "sub/", "--size", "1"}, 1, "\"sub/\": no file name", ""},
        {{"create", "sub", "--size", "1"}, 1, "sub", ""},
        {{"create", "missing/c.bin", "--size", "1"}, 1, "No such file or directory", ""},
        {{"create", "--size", "1", "--", "-dash.bin"}, 0, "", ""},
        {{"batch", "three.ini", "-n"},
         1,
         "Row 3 (" + folder.file("old.bin") + "): File Allready Exist !!",
         "r0.bin\n"},
        {{"batch", "three.ini", "--fill", "z"}, 0, "", "r3.bin\n"},
        // No row is made, and the status says so.
        {{"batch", "three.ini", "--fill", "\xE2\x82\xAC"},
         1,
         "Fill Char U+20AC has no single-byte form",
         ""},
        {{"batch", "no-such.ini"}, 1, "no-such.ini: no such list file", ""},
        {{"batch", "sub"}, 1, "\"sub\" is a directory, not a list file", ""},
        {{"batch", "/dev/null"}, 1, "\"/dev/null\" is a character device, not a list file", ""},
        {{"batch", "escape.ini"}, 0, "", "esc\\x1B[2J.bin\n"},
        {{"create", "no\x1b]0;x\x07/c.bin", "--size", "1"}, 1, "no\\x1B]0;x\\x07/c.bin", ""},
        {{"create", "del\x7f/c.bin", "--size", "1"}, 1, "del\\x7F/c.bin", ""},
        {{"info", "."}, 0, "", "Drive         "},
        {{"info", "missing/x"}, 1, "fillforge-cli: \"missing/x\": No such file or directory\n", ""},
        {{"drives"}, 0, "", "\t"},
        {{}, 2, "a verb is required: the verbs are create, batch, info and drives", ""},
        {{"bogus"}, 2, "unknown verb 'bogus': the verbs are", ""},
        {{"--bogus"}, 2, "unknown option '--bogus'", ""},
        {{"bo\x1b[2Jgus"}, 2, "unknown verb 'bo\\x1B[2Jgus'", ""},
        {{"create", "d.bin"}, 2, "--size is required", ""},
        {{"create", "d.bin", "--size", "1", "--fill", "ab"}, 2, "'ab' is not one character", ""},
        {{"create", "d.bin", "--size", "1", "-a", "AX"}, 2, "'AX' is not a set of the letters", ""},
        {{"create", "d.bin", "--size", "1", "-q", "-p"}, 2, "excludes", ""},
        {{"info", "--bogus"}, 2, "--bogus", ""},
        {{"--help"}, 0, "", "Usage: fillforge-cli"},
        {{"batch", "--help"}, 0, "", "LIST"},
        {{"create", "--version"}, 0, "", "fillforge-cli "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(commandLine(c.arguments));
        const ChildResult result = run(c.arguments);
        EXPECT_EQ(result.exitStatus, c.status) << result.errors;
        if (c.errorText.empty())
            EXPECT_EQ(result.errors.find("fillforge-cli: "), std::string::npos) << result.errors;
        else
            EXPECT_NE(result.errors.find(c.errorText), std::string::npos) << result.errors;
        EXPECT_NE(result.output.find(c.outputText), std::string::npos) << result.output;
        EXPECT_EQ((result.output + result.errors).find('\x1b'), std::string::npos);
    }

    EXPECT_EQ(readFile(folder.file("a.bin")), std::string(3000, 'A'));
    EXPECT_EQ(attributesOf(folder.file("a.bin")), platform::kAttributeNormal);
    EXPECT_EQ(readFile(folder.file("b.bin")), std::string(2048, 'x'));
    EXPECT_EQ(attributesOf(folder.file("b.bin")), platform::kAttributeArchive |
                                                      platform::kAttributeReadOnly |
                                                      platform::kAttributeHidden);
    EXPECT_EQ(fileSize(folder.file("c.bin")), -1);
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("sub")));
    EXPECT_EQ(fileSize(folder.file("-dash.bin")), 1);
    // The first batch left old.bin alone and went on; the second overwrote every file with z.
    EXPECT_EQ(readFile(folder.file("r0.bin")), std::string(1024, 'z'));
    EXPECT_EQ(readFile(folder.file("old.bin")), "zz");
    EXPECT_EQ(fileSize(folder.file("r1.bin")), -1);
    EXPECT_EQ(attributesOf(folder.file("r3.bin")),
              platform::kAttributeHidden | platform::kAttributeSystem);
}

// The lines a program wrote that begin with its name: its messages.
std::vector<std::string> messageLines(const std::string& errors) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = errors.find('\n', start)) != std::string::npos;
         start = end + 1)
        if (errors.compare(start, 15, "fillforge-cli: ") == 0)
            lines.push_back(errors.substr(start + 15, end - start - 15));
    return lines;
}

// A file refused when it is opened or its space reserved was never made: the refusal is said
// once, with no word of what the file holds and no summary. In a batch every message about a row
// names it, as the batch's own size messages do.
TEST_F(CliTest, ARefusalIsSaidOnceAndABatchNamesTheRowOfEachMessage) {
    std::filesystem::create_directory(folder.file("locked"));
    test_support::UnwritableFolder locked(folder.file("locked"));
    ASSERT_TRUE(locked.locked());
    const std::string missing = folder.file("missing/a.bin");
    const std::string inLocked = folder.file("locked/a.bin");
    for (const std::string& path : {missing, inLocked}) {
        SCOPED_TRACE(path);
        const ChildResult result = run({"create", path, "--size", "1M"});
        EXPECT_EQ(result.exitStatus, 1);
        const std::vector<std::string> messages = messageLines(result.errors);
        ASSERT_EQ(messages.size(), 1u) << result.errors;
        EXPECT_EQ(messages[0].rfind("Cannot open \"" + path + "\": ", 0), 0u) << messages[0];
        EXPECT_EQ(result.errors.find(" bytes in "), std::string::npos) << result.errors;
    }

    // Only root can mount the volume too small for its row, whose reservation is refused.
    test_support::ScratchVolume volume = test_support::ScratchVolume::tmpfs(2 * kMiB);
    const std::string tooLarge = volume.ready() ? volume.mountPoint() + "/large.bin" : "";
    writeFile(folder.file("old.bin"), "old");
    std::vector<std::vector<std::string>> rows = {{folder.file("made.bin"), "1", "K", "", "1"},
                                                  {folder.file("bad.bin"), "x", "B", "", "1"},
                                                  {folder.file("old.bin"), "1", "B", "", "1"}};
    std::vector<std::string> expected = {
        "Row 2 (" + folder.file("bad.bin") + "): the size \"x\" is not a whole number",
        "Row 3 (" + folder.file("old.bin") + "): File Allready Exist !!"};
    if (volume.ready()) {
        rows.push_back({tooLarge, "3", "M", "", "1"});
        expected.push_back("Row 4 (" + tooLarge + "): No space on disk for this file size");
    }
    rows.push_back({inLocked, "1", "K", "", "1"});
    expected.push_back("Row " + std::to_string(rows.size()) + ": Cannot open \"" + inLocked +
                       "\": ");
    writeFile(folder.file("rows.ini"), listText(rows));

    const ChildResult batch = run({"batch", "rows.ini", "--no-overwrite"});

    EXPECT_EQ(batch.exitStatus, 1);
    EXPECT_EQ(batch.output, folder.file("made.bin") + "\n");
    const std::vector<std::string> messages = messageLines(batch.errors);
    ASSERT_EQ(messages.size(), expected.size()) << batch.errors;
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(messages[i].rfind(expected[i], 0), 0u) << messages[i];
    // The summary counts the one file made.
    EXPECT_NE(batch.errors.find("\n1024 bytes in "), std::string::npos) << batch.errors;
    if (!volume.ready()) GTEST_SKIP() << "the reservation case: " << volume.skipReason();
    EXPECT_EQ(fileSize(tooLarge), -1);
}

// Results that cannot be written are an error, for every verb that prints them, and said once.
TEST_F(CliTest, AFullStandardOutputIsAnError) {
    ChildOptions options;
    options.inChild = [] {
        const int full = open("/dev/full", O_WRONLY);
        if (full < 0 || dup2(full, STDOUT_FILENO) < 0) _exit(126);
    };
    const std::vector<std::string> verbs[] = {
        {"info"}, {"info", "--json"}, {"drives"}, {"drives", "--json"}, {"--help"}};
    for (const std::vector<std::string>& arguments : verbs) {
        SCOPED_TRACE(arguments.back());
        const ChildResult result = run(arguments, options);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(messageLines(result.errors),
                  std::vector<std::string>{"standard output: No space left on device"})
            << result.errors;
    }
}

TEST_F(CliTest, BatchWithoutAListReadsTheListBesideThePrograms) {
    // A copy of the program in a folder of its own, where the window's fillforge.ini would be.
    const std::string copy = folder.file("fillforge-cli");
    std::filesystem::copy_file(program, copy);
    program = copy;
    writeFile(folder.file("fillforge.ini"),
              listText({{folder.file("listed.bin"), "7", "B", "", "1"}}));

    const ChildResult result = run({"batch"});

    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_EQ(result.output, folder.file("listed.bin") + "\n");
    EXPECT_EQ(fileSize(folder.file("listed.bin")), 7);
}

// The rows of a list as a batch reads them: a long path is made whole under its own name, a
// path past what the system takes is refused naming its row, units are read in either case and
// never guessed, unknown attribute letters are named and keep the row's meaning, and an
// unchecked row whose file exists is named as unchecked without failing the run.
TEST_F(CliTest, ABatchReadsEveryRowAsWrittenAndNamesTheRowsItCannot) {
    // A folder path of about 3,000 characters, in parts the system takes.
    std::string deep = folder.path();
    while (deep.size() < 3000) deep += "/" + std::string(200, 'd');
    std::filesystem::create_directories(deep);
    const std::string longPath = deep + "/" + std::string(60, 'f') + ".txt";
    std::string tooLong = deep;
    while (tooLong.size() < 5000) tooLong += "/" + std::string(200, 'e');
    tooLong += "/x.txt";
    writeFile(folder.file("exists.bin"), "old");
    struct Case {
        std::string path, amount, unit, letters, check;
        std::int64_t bytes;   // what the file holds afterwards; -1 none
        std::string message;  // the row's line on stderr, after "Row N (path)"; empty: none
    };
    const Case cases[] = {
        {longPath, "5", "B", "", "1", 5, ""},
        {tooLong, "5", "B", "", "1", -1, ": "},
        {folder.file("k.bin"), "2", "k", "", "1", 2048, ""},
        {folder.file("kib.bin"), "1", "KiB", "", "1", 1024, ""},
        {folder.file("mb.bin"), "1", "mb", "", "1", 1048576, ""},
        {folder.file("typo.bin"), "0", "1 k", "", "1", -1,  // 0: never a GiB, even taken for G
         ": the unit \"1 k\" is none this program knows: write B, K, M or G (or KB, KiB, MB, "
         "MiB, GB, GiB)"},
        {folder.file("letters.bin"), "1", "B", "AXZ", "1", 1, ""},
        {folder.file("exists.bin"), "1", "B", "", "0", 3,
         ": File Allready Exist !! (the row is unchecked: it is not made either way)"},
    };
    std::vector<std::vector<std::string>> rows;
    for (const Case& c : cases) rows.push_back({c.path, c.amount, c.unit, c.letters, c.check});
    writeFile(folder.file("rows.ini"), listText(rows));

    const ChildResult result = run({"batch", "rows.ini", "--no-overwrite", "-q"});

    EXPECT_EQ(result.exitStatus, 1) << result.errors;  // the two refused rows
    const std::vector<std::string> messages = messageLines(result.errors);
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE("row " + std::to_string(n + 1));
        EXPECT_EQ(fileSize(c.path), c.bytes);
        const std::string subject = "Row " + std::to_string(n + 1) + " (" + c.path + ")";
        const std::string named = "Row " + std::to_string(n + 1) + ": ";
        const bool said =
            std::any_of(messages.begin(), messages.end(), [&](const std::string& line) {
                return line.rfind(subject + c.message, 0) == 0 || line.rfind(named, 0) == 0;
            });
        EXPECT_EQ(said, !c.message.empty()) << result.errors;
    }
    EXPECT_NE(result.errors.find("\nRow 7 (" + folder.file("letters.bin") + "): \"XZ\""),
              std::string::npos)
        << result.errors;
    EXPECT_EQ(attributesOf(folder.file("letters.bin")), platform::kAttributeArchive);

    // Without the refused rows the run succeeds: the unchecked row and the letters do not fail it.
    std::filesystem::remove(folder.file("letters.bin"));
    writeFile(folder.file("fine.ini"), listText({rows[6], rows[7]}));
    const ChildResult fine = run({"batch", "fine.ini", "--no-overwrite", "-q"});
    EXPECT_EQ(fine.exitStatus, 0) << fine.errors;
    EXPECT_NE(fine.errors.find("unchecked"), std::string::npos) << fine.errors;
}

// Usage errors and the verbs' answers, as a user reads them: each message begins with the
// program's name and says what is wrong in plain words.
TEST_F(CliTest, UsageErrorsAndAnswersSayWhatIsWrongInTheProgramsWords) {
    writeFile(folder.file("one.ini"), listText({{folder.file("one.bin"), "1", "B", "", "1"}}));
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string firstMessage;  // the first line of stderr after "fillforge-cli: "
    };
    const Case cases[] = {
        {{"create"}, 2, "PATH is required"},
        {{"create", "d.bin"}, 2, "--size is required"},
        {{"create", "d.bin", "--size"}, 2, "--size needs a value"},
        {{"create", "d.bin", "-s", "1", "--fill", ""}, 2, "--fill: '' is not one character"},
        {{"create", "d.bin", "-s", "99999999999999999999"},
         2,
         "--size: '99999999999999999999' is too large: the amount goes up to 9223372036854775807"},
        {{"create", "d.bin", "-s", "9223372036854775808K"},
         2,
         "--size: '9223372036854775808K' is too large: the amount goes up to 9223372036854775807"},
        {{"create", "d.bin", "-s", "12x"},
         2,
         "--size: '12x' is not a whole number with B, K, M or G, or 'free'"},
        {{"create", "d.bin", "-s", "1", "-a", "ARx"},
         2,
         "--attributes: 'ARx' is not a set of the letters A, R, H and S"},
        {{"create", "d.bin", "-s", "1", "-a", "AA"},
         2,
         "--attributes: 'AA' is not a set of the letters A, R, H and S"},
        {{"info", "--json", "missing/x"}, 1, "\"missing/x\": No such file or directory"},
        {{"-v", "batch", "one.ini", "-q"}, 0, "one.ini: 1 row"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(commandLine(c.arguments));
        const ChildResult result = run(c.arguments);
        EXPECT_EQ(result.exitStatus, c.status) << result.errors;
        const std::vector<std::string> messages = messageLines(result.errors);
        ASSERT_FALSE(messages.empty()) << result.errors;
        EXPECT_EQ(messages.front(), c.firstMessage) << result.errors;
    }

    // A JSON reader of a missing path gets an object that says so.
    const ChildResult missing = run({"info", "--json", "missing/x"});
    const nlohmann::json answer = nlohmann::json::parse(missing.output, nullptr, false);
    ASSERT_TRUE(answer.is_object()) << missing.output;
    EXPECT_EQ(answer.value("error", ""), "\"missing/x\": No such file or directory");
    EXPECT_EQ(answer.value("path", ""), "missing/x");

    // The help fits the width it is printed in: 80 columns when stdout is no terminal.
    const ChildResult help = run({"create", "--help"});
    EXPECT_EQ(help.exitStatus, 0);
    std::size_t start = 0;
    for (std::size_t end; (end = help.output.find('\n', start)) != std::string::npos;
         start = end + 1)
        EXPECT_LE(end - start, 80u) << help.output.substr(start, end - start);
    EXPECT_NE(help.output.find("KiB/KB"), std::string::npos) << help.output;
    // The attribute letters and names, read as one line whatever the wrapping.
    std::string helpWords;
    std::istringstream words(help.output);
    for (std::string word; words >> word;) helpWords += word + " ";
    EXPECT_NE(
        helpWords.find("Attributes: A archive, R read-only, H hidden, S system, in any order"),
        std::string::npos)
        << help.output;
}

// With no list file yet, the batch says so and where the window's list would be.
TEST_F(CliTest, BatchWithNoListYetSaysWhereTheListWouldBe) {
    const std::string copy = folder.file("fillforge-cli");
    std::filesystem::copy_file(program, copy);
    program = copy;
    const ChildResult result = run({"batch"});
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_EQ(messageLines(result.errors),
              std::vector<std::string>{"There is no list yet: the window's list would be " +
                                       folder.file("fillforge.ini")})
        << result.errors;
}

TEST_F(CliTest, SizesTakeEveryUnitAndBadOnesAreUsageErrors) {
    struct Case {
        std::string size;
        std::int64_t bytes;  // -1: refused by the command, -2: usage error
    };
    const Case cases[] = {
        {"7", 7},
        {"7B", 7},
        {"7b", 7},
        {"2K", 2048},
        {"2k", 2048},
        {"2KB", 2048},
        {"2kib", 2048},
        {"2KiB", 2048},
        {"1M", kMiB},
        {"1mb", kMiB},
        {"1MiB", kMiB},
        {"0G", 0},
        {"0gb", 0},
        {"0GiB", 0},
        // The multipliers at the 64-bit edge: one amount fits (and finds no room), one more does
        // not.
        {"8796093022207M", -1},
        {"8796093022208M", -3},
        {"8589934591G", -1},
        {"8589934592g", -3},
        {"9223372036854775807", -1},
        {"12x", -2},
        {"-5", -2},
        {"+5", -2},
        {"", -2},
        {"1.5K", -2},
        {" 5", -2},
        {"5 K", -2},
        {"5KK", -2},
        {"K", -2},
        {"9223372036854775808", -2},
        {"18446744073709551616", -2},
        {"99999999999999999999999", -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("--size=" + c.size);
        std::filesystem::remove(folder.file("s.bin"));
        const ChildResult result = run({"create", "s.bin", "--size=" + c.size, "-q"});
        if (c.bytes >= 0) {
            EXPECT_EQ(result.exitStatus, 0) << result.errors;
            EXPECT_EQ(fileSize(folder.file("s.bin")), c.bytes);
        } else if (c.bytes == -2) {
            EXPECT_EQ(result.exitStatus, 2);
            EXPECT_NE(result.errors.find("--size"), std::string::npos) << result.errors;
        } else {
            EXPECT_EQ(result.exitStatus, 1);
            const char* text = c.bytes == -1
                                   ? "No space on disk for this file size\nThere is max space of "
                                   : "File size out of range";
            EXPECT_NE(result.errors.find(text), std::string::npos) << result.errors;
            EXPECT_EQ(fileSize(folder.file("s.bin")), -1);
        }
    }
}

TEST_F(CliTest, FreeFillsASizeLimitedTmpfsToTheLastByte) {
    test_support::ScratchVolume volume = test_support::ScratchVolume::tmpfs(2 * kMiB);
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    writeFile(volume.mountPoint() + "/taken", std::string(300000, 't'));
    const std::int64_t freeBefore = freeBytesOf(volume.mountPoint());

    const ChildResult result = run({"create", volume.mountPoint() + "/fill.bin", "--size", "free"});

    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_EQ(fileSize(volume.mountPoint() + "/fill.bin"), freeBefore);
    EXPECT_EQ(freeBytesOf(volume.mountPoint()), 0);
    // Nothing left to fill: the next request is refused with a maximum of 0 bytes.
    const ChildResult again = run({"create", volume.mountPoint() + "/more.bin", "--size", "free"});
    EXPECT_EQ(again.exitStatus, 1);
    EXPECT_NE(again.errors.find("There is max space of 0 Bytes"), std::string::npos)
        << again.errors;
}

TEST_F(CliTest, AFailedWriteSaysHowManyBytesTheFileHolds) {
    // A drive that shows more room than it gives (as network and FUSE drives may): 8 MiB free,
    // nothing reserved, and only 3 MiB and 1000 bytes taken. A row larger than what it shows is
    // refused before anything is written (and the batch goes on), while one within it is cut by
    // the full drive in the middle of a large write.
    constexpr std::int64_t kTakes = 3 * kMiB + 1000;
    test_support::ScratchVolume volume =
        test_support::ScratchVolume::forgetfulFuse(8 * kMiB, kTakes);
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    const std::string tooLarge = volume.mountPoint() + "/large.bin";
    const std::string path = volume.mountPoint() + "/f.bin";
    const std::string after = folder.file("after.bin");
    writeFile(folder.file("big.ini"), listText({{tooLarge, "9", "M", "", "1"},
                                                {path, "5", "M", "", "1"},
                                                {after, "1", "K", "", "1"}}));

    const ChildResult result = run({"batch", "big.ini"});

    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.errors.find("large.bin): No space on disk for this file size"),
              std::string::npos)
        << result.errors;
    EXPECT_EQ(fileSize(tooLarge), -1);
    EXPECT_NE(result.errors.find("No space left on device"), std::string::npos) << result.errors;
    const long long held = fileSize(path);
    EXPECT_EQ(held, kTakes);
    // The summary counts what the file holds, not what was handed to the buffer.
    EXPECT_NE(result.errors.find(std::to_string(held) + " bytes in "), std::string::npos)
        << result.errors;
    EXPECT_NE(result.errors.find("f.bin) holds " + std::to_string(held) + " bytes"),
              std::string::npos)
        << result.errors;
    // The error ended the batch: the rows it did not make are listed, one line each.
    EXPECT_EQ(fileSize(after), -1);
    EXPECT_NE(result.errors.find("fillforge-cli: 3 rows of the list were not made. The batch "
                                 "ended at row 2 on a write error.\n"),
              std::string::npos)
        << result.errors;
    EXPECT_NE(result.errors.find("\nfillforge-cli: Row 3 (" + after +
                                 "): not made: the batch ended before it, on the write error at "
                                 "row 2\n"),
              std::string::npos)
        << result.errors;
}

// A batch row is measured against its own drive's figure before anything is written, as Create
// File's request is. On ext2, which reserves nothing, a row of the free count needs indirect
// blocks besides: it is refused naming its row, where it would have written the drive full and
// failed; the batch goes on, and a row of exactly the figure is made whole.
TEST_F(CliTest, ABatchRowIsMeasuredAgainstItsDrivesFigureBeforeAnythingIsWritten) {
    test_support::ScratchVolume volume =
        test_support::ScratchVolume::image(4 * kMiB, {"mkfs.ext2", "-q", "-F", "-m", "0"});
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    const ChildResult info = run({"info", volume.mountPoint(), "--json"});
    ASSERT_EQ(info.exitStatus, 0) << info.errors;
    const std::int64_t figure =
        nlohmann::json::parse(info.output).at("free_bytes").get<std::int64_t>();
    const std::int64_t freeCount = freeBytesOf(volume.mountPoint());
    ASSERT_LT(figure, freeCount);
    const std::string over = volume.mountPoint() + "/over.bin";
    const std::string exact = volume.mountPoint() + "/exact.bin";
    const std::string after = folder.file("after.bin");
    writeFile(folder.file("rows.ini"), listText({{over, std::to_string(freeCount), "B", "", "1"},
                                                 {exact, std::to_string(figure), "B", "", "1"},
                                                 {after, "1", "K", "", "1"}}));

    const ChildResult result = run({"batch", "rows.ini"});

    EXPECT_EQ(result.exitStatus, 1);
    const std::vector<std::string> messages = messageLines(result.errors);
    ASSERT_EQ(messages.size(), 1u) << result.errors;
    EXPECT_EQ(messages[0].rfind("Row 1 (" + over + "): No space on disk for this file size", 0), 0u)
        << messages[0];
    EXPECT_EQ(fileSize(over), -1);
    EXPECT_EQ(fileSize(exact), figure);
    EXPECT_EQ(fileSize(after), 1024);
    EXPECT_EQ(result.output, exact + "\n" + after + "\n");
}

TEST_F(CliTest, AFileOverTheFileSizeLimitIsRefusedBeforeTheOldOneIsTouched) {
    // ulimit -f 100, for an ordinary user: a larger file is refused with the limit named, the
    // old file of that name kept; a drive fill is made as large as the limit allows. A write past
    // the limit would have ended the program with SIGXFSZ, as a shell starts it.
    constexpr rlim_t kLimit = 100 * 1024;
    // A slip in the limit would have the drive fill reserve all its drive's free space, which
    // the file size limit does not bound: the files go to a volume of a few MiB, and the fill is
    // left out where none can be mounted.
    const test_support::ScratchVolume volume = test_support::ScratchVolume::tmpfs(8 * kMiB);
    const std::string work = volume.ready() ? volume.mountPoint() : folder.path();
    if (volume.ready()) {
        ASSERT_EQ(chmod(work.substr(0, work.rfind('/')).c_str(), 0755), 0);
    }
    ChildOptions options;
    options.workingFolder = work;
    options.inChild = [] {
        signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{kLimit, kLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
        if (geteuid() == 0) becomeOrdinaryUser();
    };
    ASSERT_EQ(chmod(folder.path().c_str(), 0777), 0);
    ASSERT_EQ(chmod(work.c_str(), 0777), 0);
    // The program where the ordinary user can run it.
    std::filesystem::copy_file(program, folder.file("fillforge-cli"));
    program = folder.file("fillforge-cli");
    writeFile(work + "/old.bin", "old content");
    ASSERT_EQ(chmod((work + "/old.bin").c_str(), 0666), 0);
    const std::string why =
        "this program may make files of at most 102400 bytes (its file size limit, ulimit -f)";

    const ChildResult refused = run({"create", "old.bin", "--size", "1M"}, options);
    // As large as the limit: made.
    const ChildResult exact = run({"create", "exact.bin", "--size", "100K"}, options);

    EXPECT_EQ(refused.endSignal, 0) << strsignal(refused.endSignal);
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_NE(refused.errors.find("Cannot create \"old.bin\": " + why), std::string::npos)
        << refused.errors;
    EXPECT_EQ(readFile(work + "/old.bin"), "old content");
    EXPECT_EQ(exact.exitStatus, 0) << exact.errors;
    EXPECT_EQ(fileSize(work + "/exact.bin"), static_cast<long long>(kLimit));
    if (!volume.ready()) GTEST_SKIP() << "the drive fill: " << volume.skipReason();

    const ChildResult fill = run({"create", "fill.bin", "--size", "free"}, options);

    EXPECT_EQ(fill.exitStatus, 0) << fill.errors;
    EXPECT_NE((fill.output + fill.errors).find("\"fill.bin\": " + why + ": the file is made"),
              std::string::npos)
        << fill.output << fill.errors;
    EXPECT_EQ(fileSize(work + "/fill.bin"), static_cast<long long>(kLimit));
}

TEST_F(CliTest, AnInterruptKeepsTheWholeBlocksWrittenWithTheirAttributes) {
    // A run long enough to be cut, on a volume whose size bounds what it writes and reserves.
    test_support::ScratchVolume volume = test_support::ScratchVolume::tmpfs(1100 * kMiB);
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    struct Case {
        int signal;
        bool batch;
    };
    const Case cases[] = {
        {SIGINT, false}, {SIGTERM, false}, {SIGHUP, false}, {SIGINT, true}, {SIGHUP, true}};
    const std::string path = volume.mountPoint() + "/big.bin";
    const std::string next = volume.mountPoint() + "/next.bin";
    writeFile(folder.file("big.ini"),
              listText({{path, "1", "G", "AH", "1"}, {next, "1", "K", "", "1"}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.batch ? " in a batch" : ""));
        std::filesystem::remove(path);
        ChildOptions options;
        // Once the file has its first large write, the program is held still while the signal
        // is sent, so the signal always finds the run under way.
        options.whileRunning = [&](pid_t child) {
            if (fileSize(path) <= 0) return true;
            kill(child, SIGSTOP);
            kill(child, c.signal);
            kill(child, SIGCONT);
            return false;
        };
        const std::vector<std::string> arguments =
            c.batch ? std::vector<std::string>{"batch", "big.ini"}
                    : std::vector<std::string>{"create", path, "--size", "1G", "-a", "HA"};

        const ChildResult result = run(arguments, options);

        EXPECT_EQ(result.exitStatus, 130) << result.errors;
        const long long size = fileSize(path);
        EXPECT_GT(size, 0);
        EXPECT_LT(size, 1LL << 30);
        EXPECT_EQ(size % 1024, 0);
        EXPECT_LE(allocatedBytes(path), size + 4096) << "the reservation was not given back";
        EXPECT_EQ(attributesOf(path), platform::kAttributeArchive | platform::kAttributeHidden);
        // A batch names the file by its row.
        const std::string file = c.batch ? "Row 1 (" + path + ")" : path;
        EXPECT_NE(result.errors.find("interrupted: " + file + " holds " + std::to_string(size) +
                                     " bytes"),
                  std::string::npos)
            << result.errors;
        EXPECT_EQ(fileSize(next), -1);
        std::filesystem::remove(path);
    }
}

// True while signal waits to be handled by process (in its own or its shared pending set).
bool signalPending(pid_t process, int signal) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    const unsigned long long bit = 1ULL << (signal - 1);
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0) {
            if (std::stoull(line.substr(7), nullptr, 16) & bit) return true;
        }
    }
    return false;
}

TEST_F(CliTest, ASecondStopSignalEndsTheProgramAtOnce) {
    // A run that cannot end after the first signal, as one writing to a hung drive cannot: its
    // standard error is a pipe that is full and never read, so the program waits in the write of
    // its last words. The second signal, sent once the first has been handled, ends it as the
    // signal does; with the program still there ten seconds later it is ended and the test fails.
    int full[2];
    ASSERT_EQ(pipe2(full, O_CLOEXEC), 0);
    const int flags = fcntl(full[1], F_GETFL);
    fcntl(full[1], F_SETFL, flags | O_NONBLOCK);
    const std::string filler(4096, 'x');
    while (write(full[1], filler.data(), filler.size()) > 0) {
    }
    fcntl(full[1], F_SETFL, flags);
    const std::string path = folder.file("hung.bin");
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        std::filesystem::remove(path);
        int sent = 0;
        std::optional<std::chrono::steady_clock::time_point> since;
        ChildOptions options;
        options.inChild = [&] { dup2(full[1], STDERR_FILENO); };
        options.whileRunning = [&](pid_t child) {
            const auto now = std::chrono::steady_clock::now();
            if (!since) since = now;
            if (now - *since > std::chrono::seconds(10)) {
                kill(child, SIGKILL);
                return false;
            }
            if (sent == 0 && fileSize(path) <= 0) return true;
            if (sent == 1 && signalPending(child, signal)) return true;
            if (sent == 2) return true;
            kill(child, signal);
            since = now;
            ++sent;
            return true;
        };

        const ChildResult result = run({"create", path, "--size", "4M"}, options);

        ASSERT_EQ(sent, 2) << "the run did not start: " << result.errors;
        EXPECT_EQ(result.endSignal, signal) << "the second signal did not end the program";
    }
    close(full[0]);
    close(full[1]);
}

TEST_F(CliTest, TheProgressLineIsDrawnOnATerminalOnly) {
    struct Case {
        bool terminal;
        std::vector<std::string> options;
        bool progress;
        bool summary;
    };
    const Case cases[] = {
        {false, {}, false, true},           {false, {"--progress"}, true, true},
        {false, {"--quiet"}, false, false}, {true, {}, true, true},
        {true, {"-q"}, false, false},
    };
    // Its 8 MiB goes on a tmpfs of its own where one can be made, not on the machine's disk.
    const test_support::ScratchVolume room = test_support::ScratchVolume::tmpfs(16 * kMiB);
    const std::string path = test_support::fileOnVolumeOr(room, folder.path(), "p.bin");
    if (path.empty()) {
        GTEST_SKIP() << test_support::largeFileSkipReason(room);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.terminal ? "terminal" : "file") +
                     (c.options.empty() ? "" : " " + c.options[0]));
        ChildOptions options;
        options.standardErrorIsTerminal = c.terminal;
        std::vector<std::string> arguments = {"create", path, "--size", "8M"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());

        const ChildResult result = run(arguments, options);

        EXPECT_EQ(result.exitStatus, 0) << result.errors;
        EXPECT_EQ(result.errors.find("% ") != std::string::npos, c.progress) << result.errors;
        EXPECT_EQ(result.errors.find(" of 8388608 bytes") != std::string::npos, c.progress);
        // Redrawn in place on a terminal, and cleared before the summary.
        EXPECT_EQ(result.errors.find('\r') != std::string::npos, c.terminal && c.progress);
        EXPECT_EQ(result.errors.find("8388608 bytes in ") != std::string::npos, c.summary)
            << result.errors;
        EXPECT_EQ(result.output, "");
    }
}

TEST_F(CliTest, InfoPrintsTheDialogsEightLines) {
    const ChildResult info = run({"info"});
    ASSERT_EQ(info.exitStatus, 0) << info.errors;
    const char* labels[] = {"Drive         ",
                            "Volum Name    ",
                            "Serail Number ",
                            "",
                            "Free Space    ",
                            "Total Disk Space ",
                            "",
                            "Free Byte Space "};
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = info.output.find('\n', start)) != std::string::npos;
         start = end + 1)
        lines.push_back(info.output.substr(start, end - start));
    ASSERT_EQ(lines.size(), 8u) << info.output;
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(lines[i].rfind(labels[i], 0), 0u) << lines[i];
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[4].substr(lines[4].size() - 3), " MB");
}

TEST_F(CliTest, JsonFiguresReadBack) {
    const ChildResult info = run({"info", folder.path(), "--json"});
    ASSERT_EQ(info.exitStatus, 0) << info.errors;
    const nlohmann::json figures = nlohmann::json::parse(info.output);
    for (const char* key : {"drive", "label", "serial", "file_system"})
        EXPECT_TRUE(figures.at(key).is_string()) << key;
    EXPECT_EQ(figures.at("serial").get<std::string>().size(), 8u);
    EXPECT_GT(figures.at("free_bytes").get<std::int64_t>(), 0);
    // free_mib is the plain free space; free_bytes is what one new file can hold, which is less
    // by the blocks of that file's map on ext4 or xfs: it may fall into the MiB below.
    const std::int64_t freeMiB = figures.at("free_mib").get<std::int64_t>();
    const std::int64_t fileMiB = figures.at("free_bytes").get<std::int64_t>() / kMiB;
    EXPECT_GE(freeMiB, fileMiB);
    EXPECT_LE(freeMiB, fileMiB + 1);
    EXPECT_GE(figures.at("total_mib").get<std::int64_t>(),
              figures.at("free_mib").get<std::int64_t>());

    const ChildResult drives = run({"drives", "--json"});
    ASSERT_EQ(drives.exitStatus, 0) << drives.errors;
    const nlohmann::json list = nlohmann::json::parse(drives.output);
    ASSERT_TRUE(list.is_array());
    bool listed = false;
    for (const nlohmann::json& drive : list) {
        EXPECT_TRUE(drive.at("kind").is_string());
        EXPECT_TRUE(drive.at("file_system").is_string());
        listed = listed || drive.at("drive") == figures.at("drive");
    }
    EXPECT_TRUE(listed) << figures.at("drive") << " not in " << drives.output;
}

TEST_F(CliTest, AKilledRunLeavesLittleReservedPastItsSize) {
    // Nothing can run after SIGKILL: the file keeps what was reserved ahead of the writing, which
    // is only a window, not the whole size asked for (on ext4, which holds reservations).
    test_support::ScratchVolume volume =
        test_support::ScratchVolume::ext4Image(1200 * kMiB, "KILL");
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    const std::string path = volume.mountPoint() + "/big.bin";
    ChildOptions options;
    options.whileRunning = [&](pid_t child) {
        if (fileSize(path) <= 0) return true;
        kill(child, SIGKILL);
        return false;
    };

    // Half the volume: enough left free that only a window is kept reserved.
    const ChildResult result = run({"create", path, "--size", "512M"}, options);

    EXPECT_EQ(result.endSignal, SIGKILL);
    const long long size = fileSize(path);
    EXPECT_LT(size, 512LL << 20);
    EXPECT_LE(allocatedBytes(path), size + 9 * kMiB);
}

TEST_F(CliTest, FreeFillsPartlyFullDrivesToTheLastByteAsAnOrdinaryUser) {
    // Used drives, whose free space is broken up: the reservation finds what really fits on
    // ext4, and on NTFS and exFAT, which cannot reserve, the file is written until the drive is
    // full. exFAT keeps none of the attributes: the file is still made whole, and that is said.
    struct Case {
        const char* name;
        std::function<test_support::ScratchVolume()> make;
        bool partlyFull = true;
        bool keepsAttributes = true;
    };
    const auto exfat = [] {
        return test_support::ScratchVolume::exfatImage(64 * kMiB, "uid=65534,gid=65534");
    };
    const Case cases[] = {
        {"ext4 64 MiB",
         [] {
             return test_support::ScratchVolume::image(64 * kMiB,
                                                       {"mkfs.ext4", "-q", "-F", "-b", "1024"});
         }},
        {"NTFS 64 MiB",
         [] { return test_support::ScratchVolume::ntfsImage(64 * kMiB, "uid=65534,gid=65534"); }},
        {"exFAT 64 MiB", exfat, true, false},
        {"exFAT 64 MiB, fresh", exfat, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::ScratchVolume volume = c.make();
        if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
        const std::string mount = volume.mountPoint();
        const std::string work = mount.substr(0, mount.rfind('/'));
        ASSERT_EQ(chmod(work.c_str(), 0755), 0);
        chown(mount.c_str(), test_support::kOrdinaryUser, test_support::kOrdinaryGroup);
        if (c.partlyFull) {
            mkdir((mount + "/used").c_str(), 0755);
            for (int n = 0; n < 600; ++n)
                writeFile(mount + "/used/f" + std::to_string(n), std::string(12 * 1024, 'u'));
            for (int n = 0; n < 600; n += 2)
                std::remove((mount + "/used/f" + std::to_string(n)).c_str());
            sync();
        }
        // The program where the ordinary user can run it.
        const std::string copy = work + "/fillforge-cli";
        std::filesystem::copy_file(program, copy);
        ChildOptions options;
        options.workingFolder = work;
        options.inChild = becomeOrdinaryUser;
        const std::string path = mount + "/fill.bin";

        const ChildResult result = test_support::runChild(
            {copy, "-v", "create", path, "--size", "free", "-a", "RH"}, options);
        const ChildResult more =
            test_support::runChild({copy, "create", mount + "/more.bin", "--size", "1"}, options);

        EXPECT_EQ(freeBytesOf(mount), 0) << result.errors;
        EXPECT_GT(fileSize(path), 0);
        EXPECT_NE(result.errors.find("the drive took " + std::to_string(fileSize(path)) + " bytes"),
                  std::string::npos)
            << result.errors;
        if (c.keepsAttributes) {
            EXPECT_EQ(result.exitStatus, 0) << result.errors;
            EXPECT_EQ(attributesOf(path),
                      platform::kAttributeReadOnly | platform::kAttributeHidden);
        } else {
            EXPECT_EQ(result.exitStatus, 1) << result.errors;
            EXPECT_NE(result.errors.find("Cannot set the attributes of \"" + path +
                                         "\": the drive does not keep R and H"),
                      std::string::npos)
                << result.errors;
        }
        EXPECT_EQ(more.exitStatus, 1);
        EXPECT_NE(more.errors.find("There is max space of 0 Bytes"), std::string::npos)
            << more.errors;
        std::filesystem::remove(copy);
    }
}

TEST_F(CliTest, AttributesADriveTakesButDoesNotKeepAreSaid) {
    // A drive that answers every chmod and extended attribute as done and keeps none of them (a
    // FUSE or network file system that ignores the tag): only reading them back tells.
    test_support::ScratchVolume volume = test_support::ScratchVolume::forgetfulFuse(8 * kMiB);
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    const std::string mount = volume.mountPoint();
    const struct {
        const char* letters;
        const char* said;  // after the file's name; "" for nothing said
    } cases[] = {
        {"H", "the drive does not keep H (they did not read back)"},
        {"RHS", "the drive does not keep R, H and S (it ignores the write permission)"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letters);
        const std::string path = mount + "/" + (*c.letters ? c.letters : "none") + ".bin";
        std::vector<std::string> arguments = {"create", path, "--size", "1K"};
        if (*c.letters) arguments.insert(arguments.end(), {"-a", c.letters});

        const ChildResult result = run(arguments);

        EXPECT_EQ(fileSize(path), 1024);
        if (*c.said) {
            EXPECT_EQ(result.exitStatus, 1);
            EXPECT_NE(
                result.errors.find("Cannot set the attributes of \"" + path + "\": " + c.said),
                std::string::npos)
                << result.errors;
        } else {
            EXPECT_EQ(result.exitStatus, 0) << result.errors;
            EXPECT_EQ(result.errors.find("attributes"), std::string::npos) << result.errors;
        }
    }
}

TEST_F(CliTest, AttributesADriveCannotKeepAreSaidAndNoneAskedSaysNothing) {
    test_support::ScratchVolume volume =
        test_support::ScratchVolume::exfatImage(8 * kMiB, "uid=65534,gid=65534");
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    const std::string mount = volume.mountPoint();
    writeFile(folder.file("sticks.ini"), listText({{mount + "/r0.bin", "1", "K", "H", "1"},
                                                   {mount + "/r1.bin", "1", "K", "", "1"},
                                                   {mount + "/r2.bin", "1", "K", "AS", "1"}}));

    const ChildResult hidden = run({"create", mount + "/h.bin", "--size", "1K", "-a", "H"});
    const ChildResult none = run({"create", mount + "/n.bin", "--size", "1K"});
    const ChildResult batch = run({"batch", "sticks.ini"});

    EXPECT_EQ(hidden.exitStatus, 1);
    EXPECT_NE(hidden.errors.find("Cannot set the attributes of \"" + mount +
                                 "/h.bin\": the drive does not keep H (it keeps no extended "
                                 "attributes)"),
              std::string::npos)
        << hidden.errors;
    EXPECT_EQ(none.exitStatus, 0) << none.errors;
    EXPECT_EQ(none.errors.find("attributes"), std::string::npos) << none.errors;
    // One warning at the end of the batch, naming the two rows that asked for attributes.
    EXPECT_EQ(batch.exitStatus, 1);
    EXPECT_NE(batch.errors.find("The attributes of 2 files could not be set:"), std::string::npos)
        << batch.errors;
    EXPECT_EQ(batch.errors.find("r1.bin\": "), std::string::npos) << batch.errors;
    for (const char* name : {"h.bin", "n.bin", "r0.bin", "r1.bin", "r2.bin"})
        EXPECT_EQ(fileSize(mount + "/" + name), 1024) << name;
}

TEST_F(CliTest, AClosedStandardOutputEndsABatchAsStopDoes) {
    writeFile(folder.file("three.ini"), listText({{folder.file("a.bin"), "1", "K", "", "1"},
                                                  {folder.file("b.bin"), "1", "K", "", "1"},
                                                  {folder.file("c.bin"), "1", "K", "", "1"}}));
    ChildOptions options;
    // stdout is a pipe nobody reads any more, as `fillforge-cli batch | head -0` gives.
    options.inChild = [] {
        int ends[2];
        if (pipe(ends) != 0) _exit(126);
        close(ends[0]);
        dup2(ends[1], STDOUT_FILENO);
        close(ends[1]);
    };

    const ChildResult result = run({"batch", "three.ini"}, options);

    EXPECT_EQ(result.exitStatus, 1) << result.errors;
    EXPECT_EQ(result.endSignal, 0);
    EXPECT_NE(result.errors.find("standard output: Broken pipe"), std::string::npos)
        << result.errors;
    EXPECT_EQ(fileSize(folder.file("a.bin")), 1024);
    EXPECT_EQ(fileSize(folder.file("c.bin")), -1) << "the batch went on";
}

// Result lines go out in blocks, yet never after a message that came later: with stdout and
// stderr on one stream, as in a terminal, the lines come in the batch's order.
TEST_F(CliTest, ResultLinesAndMessagesKeepTheirOrderOnOneStream) {
    const std::string taken = folder.file("taken.bin");
    writeFile(taken, "old");
    writeFile(folder.file("four.ini"), listText({{folder.file("a.bin"), "1", "K", "", "1"},
                                                 {folder.file("b.bin"), "1", "K", "", "1"},
                                                 {taken, "1", "K", "", "1"},
                                                 {folder.file("d.bin"), "1", "K", "", "1"}}));
    ChildOptions options;
    options.inChild = [] { dup2(STDOUT_FILENO, STDERR_FILENO); };

    const ChildResult result = run({"batch", "four.ini", "--no-overwrite"}, options);

    EXPECT_EQ(result.exitStatus, 1);
    const std::size_t a = result.output.find(folder.file("a.bin") + "\n");
    const std::size_t b = result.output.find(folder.file("b.bin") + "\n");
    const std::size_t refused = result.output.find("File Allready Exist !!");
    const std::size_t d = result.output.find(folder.file("d.bin") + "\n");
    ASSERT_NE(d, std::string::npos) << result.output;
    EXPECT_LT(a, b) << result.output;
    EXPECT_LT(b, refused) << result.output;
    EXPECT_LT(refused, d) << result.output;
}

// The drive's figures as JSON on a volume whose size is known: a 16 MiB tmpfs with 4 MiB taken.
TEST_F(CliTest, JsonFiguresOfAVolumeOfKnownSize) {
    test_support::ScratchVolume volume = test_support::ScratchVolume::tmpfs(16 * kMiB);
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    writeFile(volume.mountPoint() + "/taken", std::string(4 * kMiB, 't'));

    const ChildResult info = run({"info", volume.mountPoint(), "--json"});

    ASSERT_EQ(info.exitStatus, 0) << info.errors;
    const nlohmann::json figures = nlohmann::json::parse(info.output);
    EXPECT_EQ(figures.at("total_mib").get<std::int64_t>(), 16);
    EXPECT_EQ(figures.at("free_mib").get<std::int64_t>(), 12);
    EXPECT_EQ(figures.at("free_bytes").get<std::int64_t>(), 12 * kMiB);
    EXPECT_EQ(figures.at("file_system").get<std::string>(), "tmpfs");
}

// A field of /proc/<pid>/<file>, which holds "key: value" or "key:\tvalue" lines; "" when absent.
std::string procField(pid_t process, const char* file, const std::string& key) {
    std::ifstream lines("/proc/" + std::to_string(process) + "/" + file);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key + ":", 0) == 0) {
            const std::size_t value = line.find_first_not_of(" \t", key.size() + 1);
            return value == std::string::npos ? "" : line.substr(value);
        }
    return "";
}

// The command line hands the system large writes: an 8 MiB file is a handful of write calls,
// not one per 1 KiB block. The program's stderr is a pipe filled beforehand, so that it waits,
// alive, in its summary once the file is written: then its write calls so far can be read from
// /proc by any user (an ended process's only by root).
TEST_F(CliTest, AnEightMebibyteFileTakesAHandfulOfWriteCalls) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "under AddressSanitizer the count holds the sanitizer's own write calls";
#endif
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
    const std::string filler(4096, 'f');
    while (write(ends[1], filler.data(), filler.size()) > 0) {
    }
    fcntl(ends[1], F_SETFL, 0);  // the program's writes to it wait
    // On a tmpfs of its own where one can be made (as root), not on the machine's disk.
    const test_support::ScratchVolume room = test_support::ScratchVolume::tmpfs(16 * kMiB);
    const std::string path = test_support::fileOnVolumeOr(room, folder.path(), "large.bin");
    if (path.empty()) {
        GTEST_SKIP() << test_support::largeFileSkipReason(room);
    }
    std::string writeCalls;
    int polls = 0;
    ChildOptions options;
    options.inChild = [&] { dup2(ends[1], STDERR_FILENO); };
    options.whileRunning = [&](pid_t child) {
        const bool waiting =
            fileSize(path) == 8 * kMiB && procField(child, "status", "State").rfind("S", 0) == 0;
        if (!waiting && ++polls < 60000) return true;
        writeCalls = procField(child, "io", "syscw");
        char drained[4096];
        while (read(ends[0], drained, sizeof drained) > 0) {
        }
        return false;
    };

    const ChildResult result = run({"create", path, "--size", "8M"}, options);
    close(ends[0]);
    close(ends[1]);

    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(fileSize(path), 8 * kMiB);
    ASSERT_FALSE(writeCalls.empty()) << "the program did not wait in its summary";
    EXPECT_GE(std::stoll(writeCalls), 8);
    EXPECT_LE(std::stoll(writeCalls), 32);
}

}  // namespace
