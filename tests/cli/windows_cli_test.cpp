// fillforge-cli.exe, the Windows build's program, run under Wine from Linux: what it makes is
// looked at from both sides, its attributes as Windows shows them (GetFileAttributesW, through
// attributes_of.exe) and its names and bytes as the Linux file holds them.
// Run by scripts/test_windows.sh, which names the Windows build and the Wine prefix in
// FILLFORGE_WINDOWS_BUILD and WINEPREFIX.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/file_inspection.h"
#include "tests/support/scratch_volume.h"
#include "tests/support/temp_folder.h"

namespace {

using test_support::ChildOptions;
using test_support::ChildResult;
using test_support::fileSize;
using test_support::readFile;
using test_support::writeFile;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The Windows form of a Linux path, through Wine's Z: drive, which is the Linux root.
std::string windowsPath(const std::string& linuxPath) {
    std::string path = "Z:" + linuxPath;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

class WindowsCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        build = environment("FILLFORGE_WINDOWS_BUILD");
        prefix = environment("WINEPREFIX");
        ASSERT_FALSE(build.empty() || prefix.empty())
            << "FILLFORGE_WINDOWS_BUILD and WINEPREFIX must name the Windows build and the Wine "
               "prefix (scripts/test_windows.sh sets them)";
    }

    ChildResult wine(const std::string& program, std::vector<std::string> arguments,
                     ChildOptions options = {}) {
        arguments.insert(arguments.begin(), {"wine", build + "/" + program});
        options.environment.push_back("WINEPREFIX=" + prefix);
        options.environment.push_back("WINEDEBUG=-all");
        if (options.workingFolder.empty()) options.workingFolder = folder.path();
        ChildResult result = test_support::runChild(arguments, options);
        // On a loaded machine Wine now and then ends a program before it ran, with status 1 and
        // not a word on either stream (seen once as uid 65534). fillforge-cli never fails without
        // saying why, so such a run is tried once more; what the second run does is the answer.
        if (result.exitStatus == 1 && result.output.empty() && result.errors.empty())
            result = test_support::runChild(arguments, options);
        return result;
    }

    ChildResult cli(std::vector<std::string> arguments, ChildOptions options = {}) {
        return wine("fillforge-cli.exe", std::move(arguments), std::move(options));
    }

    // Makes drive S: of the prefix the folder mountPoint, as a drive letter is on Windows, and
    // answers the link that does it, for the test to remove once its runs are done.
    std::string mapDriveS(const std::string& mountPoint) {
        const std::string letter = prefix + "/dosdevices/s:";
        std::filesystem::remove(letter);
        std::filesystem::create_directory_symlink(mountPoint, letter);
        return letter;
    }

    // The letters Windows shows for a file (A, R, H, S, "-" for none; "missing").
    std::string shownLetters(const std::string& path) {
        const ChildResult shown = wine("tests/attributes_of.exe", {path});
        EXPECT_EQ(shown.exitStatus, 0) << shown.errors;
        std::string letters = shown.output;
        while (!letters.empty() && (letters.back() == '\n' || letters.back() == '\r'))
            letters.pop_back();
        return letters;
    }

    // What Windows shows for a file made with letters. Wine shows Archive on every regular file
    // (it keeps no archive bit): there the other letters are checked, with A added.
    static std::string asWineShows(const std::string& letters) {
        return letters.find('A') == std::string::npos ? "A" + (letters == "-" ? "" : letters)
                                                      : letters;
    }

    std::string build;
    std::string prefix;
    test_support::TempFolder folder;
};

TEST_F(WindowsCliTest, CreateMakesTheSizeTheFillAndTheAttributesAsked) {
    const struct {
        std::string name;  // UTF-8 here, UTF-16 on the command line
        std::string size;
        long long bytes;
        std::string fill;
        char fillByte;  // the fill in Windows-1252, Wine's ANSI code page
        std::string letters;
    } cases[] = {
        {"plain.bin", "3", 3, "A", 'A', "-"},
        {"kib.bin", "5K", 5120, "x", 'x', "A"},
        {"mib.bin", "2MiB", 2 << 20, "\xE2\x82\xAC", '\x80', "R"},    // the euro sign
        {"\xCE\xA9mega.txt", "1KB", 1024, "\xC3\xA9", '\xE9', "HS"},  // Omega, e acute
        {"all.txt", "0", 0, "A", 'A', "ARHS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.file(c.name);
        std::vector<std::string> arguments = {"create", c.name, "-s", c.size, "-f", c.fill, "-q"};
        if (c.letters != "-") arguments.insert(arguments.end(), {"-a", c.letters});

        const ChildResult result = cli(arguments);

        ASSERT_EQ(result.exitStatus, 0) << result.errors;
        ASSERT_EQ(fileSize(path), c.bytes) << "the name did not come through as it was typed";
        EXPECT_EQ(readFile(path), std::string(static_cast<std::size_t>(c.bytes), c.fillByte));
        EXPECT_EQ(shownLetters(windowsPath(path)), asWineShows(c.letters));
        // Wine keeps Read Only as the write bits, Hidden and System in user.DOSATTRIB.
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ((info.st_mode & 0222) == 0, c.letters.find('R') != std::string::npos);
        ::chmod(path.c_str(), 0644);
    }
}

TEST_F(WindowsCliTest, RefusalsOfTheCommandLineAreTheLinuxOnes) {
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    } cases[] = {
        {{"create", "NUL", "-s", "1"}, 1, "\"NUL\" is a character device, not a file"},
        {{"create", "CON", "-s", "1"}, 1, "\"CON\" is a character device, not a file"},
        {{"create", "x.bin", "-s", "1", "-f", "\xCE\xA9"},
         1,
         "Fill Char U+03A9 has no single-byte form"},
        {{"create", "x.bin", "-s", "1Q"}, 2, "'1Q' is not a whole number"},
        {{"frobnicate"}, 2, "unknown verb 'frobnicate'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1 % c.arguments.size()]);
        const ChildResult result = cli(c.arguments);
        EXPECT_EQ(result.exitStatus, c.status) << result.errors;
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
    }
    EXPECT_EQ(test_support::namesIn(folder.path()), std::set<std::string>{});
}

// What a console user types first, and names Windows cannot make a file of, answered in plain
// words; usage errors as on Linux, with the program's name.
TEST_F(WindowsCliTest, TheConsolesHelpSwitchAndNamesWithoutAFileAreAnsweredPlainly) {
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string output;   // a part of stdout
        std::string message;  // a part of stderr
    } cases[] = {
        {{"/?"}, 0, "Usage: fillforge-cli", ""},
        {{"create", "/?"}, 0, "PATH", ""},
        {{"batch", "/?"}, 0, "LIST", ""},
        {{"create", " ", "-s", "1"},
         1,
         "",
         "fillforge-cli: \" \": the name holds only blanks and dots, which Windows drops"},
        {{"create", "a.txt:stream", "-s", "1K"},
         1,
         "",
         "fillforge-cli: \"a.txt:stream\": a colon in a file name names an alternate data stream"},
        {{"create", "up.bin:", "-s", "1"}, 1, "", "fillforge-cli: \"up.bin:\": a colon"},
        {{"create", "\"quoted\"", "-s", "1"},
         1,
         "",
         "fillforge-cli: \"\"quoted\"\": Windows file names cannot hold the character \""},
        {{"create", "a<b.bin", "-s", "1"}, 1, "", "cannot hold the character <"},
        {{"create", "\\\\?\\" + windowsPath(folder.path()) + "/x.bin", "-s", "1"},
         1,
         "",
         "takes only backslashes between its folders: / is no separator there"},
        {{"create", "d.bin", "--size"}, 2, "", "fillforge-cli: --size needs a value"},
        {{"create", "d.bin", "-s", "99999999999999999999"},
         2,
         "",
         "fillforge-cli: --size: '99999999999999999999' is too large: the amount goes up to "
         "9223372036854775807"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1 % c.arguments.size()]);
        const ChildResult result = cli(c.arguments);
        EXPECT_EQ(result.exitStatus, c.status) << result.errors;
        EXPECT_NE(result.output.find(c.output), std::string::npos) << result.output;
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
    }
    EXPECT_EQ(test_support::namesIn(folder.path()), std::set<std::string>{});

    // info says a missing path in the words create uses for it, Windows's, the path in quotes.
    const ChildResult missing = cli({"info", "nowhere"});
    EXPECT_EQ(missing.exitStatus, 1);
    EXPECT_NE(missing.errors.find("fillforge-cli: \"nowhere\": "), std::string::npos)
        << missing.errors;
    EXPECT_EQ(missing.errors.find("No such file or directory"), std::string::npos)
        << missing.errors;

    // A path in the \\?\ form names its drive as users write it, as the plain path does.
    const ChildResult plain = cli({"info", windowsPath(folder.path())});
    const ChildResult longForm = cli({"info", "\\\\?\\" + windowsPath(folder.path()) + "\\"});
    EXPECT_EQ(longForm.exitStatus, 0) << longForm.errors;
    const std::string firstLine = plain.output.substr(0, plain.output.find('\n'));
    EXPECT_EQ(firstLine.rfind("Drive ", 0), 0u) << plain.output;
    EXPECT_EQ(longForm.output.substr(0, longForm.output.find('\n')), firstLine) << longForm.output;
}

// A list's rows as the Windows program reads them: a path past 2,047 characters made whole, units
// in either case and never guessed, unknown letters named, an unchecked existing row named.
TEST_F(WindowsCliTest, ABatchKeepsLongPathsWholeAndNamesTheRowsItCannotMake) {
    std::string deep = folder.path();
    while (deep.size() < 3000) deep += "/" + std::string(200, 'd');
    std::filesystem::create_directories(deep);
    const std::string longPath = deep + "/" + std::string(60, 'f') + ".txt";
    writeFile(folder.file("exists.bin"), "old");
    const auto rowText = [](int n, const std::string& path, const std::string& amount,
                            const std::string& unit, const std::string& letters,
                            const std::string& check) {
        const std::string i = std::to_string(n);
        return "ItemName" + i + "=" + path + "\r\nItemAmount" + i + "=" + amount + "\r\nItemSize" +
               i + "=" + unit + "\r\nAttribute" + i + "=" + letters + "\r\nItemCheck" + i + "=" +
               check + "\r\n";
    };
    writeFile(folder.file("list.ini"), "[General]\r\nItemsAmount=5\r\n[Files]\r\n" +
                                           rowText(0, windowsPath(longPath), "5", "B", "", "1") +
                                           rowText(1, "k.bin", "2", "k", "AXZ", "1") +
                                           rowText(2, "typo.bin", "0", "1 k", "", "1") +
                                           rowText(3, "mib.bin", "1", "MiB", "", "1") +
                                           rowText(4, "exists.bin", "1", "B", "", "0"));

    const ChildResult result = cli({"batch", "list.ini", "-n", "-q"});

    EXPECT_EQ(result.exitStatus, 1) << result.errors;  // the typo row
    EXPECT_EQ(fileSize(longPath), 5);
    EXPECT_EQ(fileSize(folder.file("k.bin")), 2048);
    EXPECT_EQ(fileSize(folder.file("typo.bin")), -1);
    EXPECT_EQ(fileSize(folder.file("mib.bin")), 1048576);
    EXPECT_EQ(readFile(folder.file("exists.bin")), "old");
    for (const std::string& message :
         {std::string("Row 3 (typo.bin): the unit \"1 k\" is none this program knows"),
          std::string("Row 5 (exists.bin): File Allready Exist !! (the row is unchecked"),
          std::string("Row 2 (k.bin): \"XZ\"")})
        EXPECT_NE(result.errors.find(message), std::string::npos) << result.errors;
}

TEST_F(WindowsCliTest, AConsoleShowsTheMessagesNamesAsTyped) {
    // stderr on a terminal is a console to the program: its UTF-8 must not be read as the ANSI
    // code page there ("\xCE\xA9" shown as "\xC3\x8E\xC2\xA9", an Omega as two letters).
    ChildOptions options;
    options.standardErrorIsTerminal = true;
    const ChildResult result = cli({"info", "\xCE\xA9mega-nowhere"}, options);
    EXPECT_EQ(result.exitStatus, 1) << result.errors;
    EXPECT_NE(result.errors.find("\xCE\xA9mega-nowhere"), std::string::npos) << result.errors;
}

TEST_F(WindowsCliTest, ABatchOfAWindowsListMakesItsRowsWithTheirNames) {
    // A list as the window saves it on Windows: Windows-1252, CRLF, drive-letter and relative
    // paths with backslashes.
    std::filesystem::create_directory(folder.file("sub"));
    const std::string absolute = windowsPath(folder.path()) + "\\caf\xE9.txt";  // café
    const std::string list =
        "[General]\r\nItemsAmount=3\r\n[Files]\r\n"
        "ItemName0=" +
        absolute +
        "\r\nItemAmount0=2\r\nItemSize0=K\r\nAttribute0=AH\r\nItemCheck0=1\r\n"
        "ItemName1=sub\\r\xE9sum\xE9.bin\r\nItemAmount1=7\r\nItemSize1=B\r\nAttribute1="
        "R\r\nItemCheck1=1\r\n"
        "ItemName2=sub\\skipped.bin\r\nItemAmount2=1\r\nItemSize2=B\r\nAttribute2=\r\nItemCheck2="
        "0\r\n";
    writeFile(folder.file("list.ini"), list);

    const ChildResult result = cli({"batch", "list.ini", "-f", "z"});

    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    const std::string cafe = folder.file("caf\xC3\xA9.txt");
    const std::string resume = folder.file("sub/r\xC3\xA9sum\xC3\xA9.bin");
    EXPECT_EQ(readFile(cafe), std::string(2048, 'z'));
    EXPECT_EQ(readFile(resume), std::string(7, 'z'));
    EXPECT_EQ(fileSize(folder.file("sub/skipped.bin")), -1);
    EXPECT_EQ(shownLetters(windowsPath(cafe)), asWineShows("AH"));
    EXPECT_EQ(shownLetters(windowsPath(resume)), asWineShows("R"));
    EXPECT_NE(result.output.find(windowsPath(folder.path()) + "\\caf\xC3\xA9.txt"),
              std::string::npos)
        << "the batch names the files it made, in UTF-8: " << result.output;
    EXPECT_EQ(readFile(folder.file("list.ini")), list) << "a batch never rewrites its list";
    ::chmod(resume.c_str(), 0644);
}

TEST_F(WindowsCliTest, SizeFreeFillsADriveLetterMappedToASmallVolume) {
    test_support::ScratchVolume volume = test_support::ScratchVolume::tmpfs(16 << 20);
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    const std::string letter = mapDriveS(volume.mountPoint());
    writeFile(volume.mountPoint() + "/already.bin", std::string(1 << 20, 'o'));

    const ChildResult info = cli({"info", "S:\\", "--json"});
    const ChildResult filled = cli({"create", "S:\\fill.bin", "--size", "free", "-q"});
    const ChildResult more = cli({"create", "S:\\more.bin", "--size", "64K", "-q"});
    std::filesystem::remove(letter);

    EXPECT_EQ(info.exitStatus, 0) << info.errors;
    EXPECT_NE(info.output.find("\"drive\": \"S:"), std::string::npos) << info.output;
    ASSERT_EQ(filled.exitStatus, 0) << filled.errors;
    const long long made = fileSize(volume.mountPoint() + "/fill.bin");
    EXPECT_GT(made, (14 << 20) - (1 << 20)) << "most of the 15 MiB left must be taken";
    // Wine shows every drive as NTFS, and an NTFS drive keeps room for a new file's record: what
    // is left is less than that room.
    EXPECT_EQ(more.exitStatus, 1) << more.errors;
    EXPECT_NE(more.errors.find("No space on disk for this file size"), std::string::npos)
        << more.errors;
}

// Wine reserves nothing (SetFileInformationByHandle(FileAllocationInfo) is a stub there, as on
// some redirectors on Windows): a batch row larger than the free space is refused from the free
// count, as Create File refuses it, and the batch goes on, instead of writing the drive full.
TEST_F(WindowsCliTest, ABatchRowLargerThanTheFreeSpaceIsRefusedWhereNothingCanBeReserved) {
    test_support::ScratchVolume volume = test_support::ScratchVolume::tmpfs(8 << 20);
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    const std::string letter = mapDriveS(volume.mountPoint());
    writeFile(folder.file("list.ini"),
              "[General]\r\nItemsAmount=2\r\n[Files]\r\n"
              "ItemName0=S:\\big.bin\r\nItemAmount0=20\r\nItemSize0=M\r\nAttribute0=A\r\n"
              "ItemCheck0=1\r\n"
              "ItemName1=S:\\small.bin\r\nItemAmount1=1\r\nItemSize1=M\r\nAttribute1=A\r\n"
              "ItemCheck1=1\r\n");

    const ChildResult result = cli({"batch", "list.ini", "-q"});
    std::filesystem::remove(letter);

    EXPECT_EQ(result.exitStatus, 1) << result.errors;
    EXPECT_NE(result.errors.find("No space on disk for this file size"), std::string::npos)
        << result.errors;
    EXPECT_EQ(fileSize(volume.mountPoint() + "/big.bin"), -1) << "the refused row left a file";
    EXPECT_EQ(fileSize(volume.mountPoint() + "/small.bin"), 1 << 20) << result.errors;
}

TEST_F(WindowsCliTest, CtrlCStopsTheRunAndSaysWhatTheFileHolds) {
    test_support::ScratchVolume volume =
        test_support::ScratchVolume::tmpfs(std::uint64_t{1100} << 20);
    if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
    const std::string path = volume.mountPoint() + "/big.bin";
    ChildOptions options;
    // Once the file has its first bytes the program is held still while Ctrl-C (SIGINT, which
    // Wine hands to the console's control handler) is sent, so it always finds the run under way.
    options.whileRunning = [&](pid_t child) {
        if (fileSize(path) <= 0) return true;
        kill(child, SIGSTOP);
        kill(child, SIGINT);
        kill(child, SIGCONT);
        return false;
    };

    const ChildResult result =
        cli({"create", windowsPath(path), "--size", "1G", "-a", "H"}, options);

    EXPECT_EQ(result.exitStatus, 130) << result.errors;
    EXPECT_NE(result.errors.find("interrupted"), std::string::npos) << result.errors;
    const long long size = fileSize(path);
    EXPECT_GT(size, 0);
    EXPECT_LT(size, 1LL << 30);
    EXPECT_EQ(size % 1024, 0);
    EXPECT_EQ(shownLetters(windowsPath(path)), asWineShows("H"))
        << "a cut file gets its attributes";
}

}  // namespace
