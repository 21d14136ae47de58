// fillforge-cli in a real terminal: a tmux pane of a known width, what the program wrote to it
// and what the pane shows afterwards.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/cli/cli_program.h"
#include "tests/cli/completion_scripts.h"
#include "tests/support/run_tool.h"
#include "tests/support/scratch_volume.h"
#include "tests/support/temp_folder.h"

namespace {

using test_support::fileSize;
using test_support::readFile;
using test_support::writeFile;

// Waits up to ten seconds for done, doing meanwhile between its looks.
bool waitFor(
    const std::function<bool()>& done, const std::function<void()>& meanwhile = [] {}) {
    for (int look = 0; look < 1000; ++look) {
        if (done()) return true;
        meanwhile();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

// A tmux server of the test's own, its socket in the test's folder, so that it needs no
// folder of the user's and meets no other server.
class TerminalTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string missing = test_support::runTool({"tmux", "-V"}); !missing.empty())
            GTEST_SKIP() << missing << " (scripts/install_packages.sh installs it)";
    }
    // The server ends with its last session; one left by a failed case is ended here.
    void TearDown() override { runTmux({"kill-server"}); }

    // Runs a tmux command on the test's server: why it failed, empty when it did not.
    std::string runTmux(std::vector<std::string> arguments, std::string* output = nullptr) {
        arguments.insert(arguments.begin(),
                         {"tmux", "-f", "/dev/null", "-S", folder.file("tmux.socket")});
        return test_support::runTool(arguments, output);
    }
    // The output of a tmux command that must not fail.
    std::string tmux(const std::vector<std::string>& arguments) {
        std::string output;
        EXPECT_EQ(runTmux(arguments, &output), "");
        return output;
    }
    std::string paneFormat(const std::string& format) {
        std::string value = tmux({"display-message", "-p", "-t", "run", format});
        while (!value.empty() && value.back() == '\n') value.pop_back();
        return value;
    }

    test_support::TempFolder folder;
};

// What the program drew as its progress line: every text written from a carriage return to an
// erase to the line's end.
std::vector<std::string> progressDraws(const std::string& written) {
    static const std::regex draw("\r([^\r\x1b]+)\x1b\\[K");
    std::vector<std::string> draws;
    for (std::sregex_iterator at(written.begin(), written.end(), draw), end; at != end; ++at)
        draws.push_back((*at)[1]);
    return draws;
}

// The progress line fits the terminal's width, the one it has at each redraw, and so is
// redrawn in place: shortened, never wrapped onto a second line that the next redraw would
// leave behind. A batch whose first result waits in a full pipe for over a second has a speed
// and a time left to show when the next file begins.
TEST_F(TerminalTest, TheProgressLineFitsThePanesWidthAndFollowsAResize) {
    const struct {
        int columns;   // the pane's width when the program starts
        int resizeTo;  // 0: kept
        bool whole;    // the whole line fits
    } cases[] = {{40, 0, false}, {100, 40, false}, {100, 0, true}};
    // The large file goes on a tmpfs of its own where one can be made (as root), not on the
    // machine's disk.
    const test_support::ScratchVolume room = test_support::ScratchVolume::tmpfs(16 << 20);
    const std::string large = test_support::fileOnVolumeOr(room, folder.path(), "large.bin");
    if (large.empty()) {
        GTEST_SKIP() << test_support::largeFileSkipReason(room);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " columns, then " + std::to_string(c.resizeTo));
        const std::string small = folder.file("small.bin");
        std::remove(small.c_str());
        writeFile(folder.file("rows.ini"),
                  cli_tests::listText({{small, "1", "K", "", "1"}, {large, "8", "M", "", "1"}}));
        // The program starts once the test writes to "go", with its stdout in a full pipe.
        for (const char* name : {"go", "out", "pane.log"}) std::remove(folder.file(name).c_str());
        ASSERT_EQ(mkfifo(folder.file("go").c_str(), 0600), 0);
        ASSERT_EQ(mkfifo(folder.file("out").c_str(), 0600), 0);
        const int out = open(folder.file("out").c_str(), O_RDWR | O_NONBLOCK);
        ASSERT_GE(out, 0);
        const std::string filler(4096, 'f');
        while (write(out, filler.data(), filler.size()) > 0) {
        }
        char drained[65536];
        const auto drain = [&] {
            while (read(out, drained, sizeof drained) > 0) {
            }
        };

        // The shell stays after the program, saying how it ended, so that the pane's screen is
        // complete once that line is on it.
        tmux({"new-session", "-d", "-s", "run", "-x", std::to_string(c.columns), "-y", "10", "-c",
              folder.path(), "sh", "-c",
              "read _ < go; \"$@\" > out; echo \"ended with $?\"; read _ < go", "sh",
              cli_tests::cliProgram(), "batch", "rows.ini"});
        tmux({"pipe-pane", "-t", "run", "-o", "cat >> '" + folder.file("pane.log") + "'"});
        if (c.resizeTo) tmux({"resize-window", "-t", "run", "-x", std::to_string(c.resizeTo)});
        const std::size_t width = static_cast<std::size_t>(c.resizeTo ? c.resizeTo : c.columns);
        ASSERT_EQ(paneFormat("#{pane_width}"), std::to_string(width));
        writeFile(folder.file("go"), "\n");

        ASSERT_TRUE(waitFor([&] { return fileSize(small) == 1024; }));
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        std::string screen;
        EXPECT_TRUE(waitFor(
            [&] {
                screen = tmux({"capture-pane", "-p", "-t", "run"});
                return screen.find("ended with ") != std::string::npos;
            },
            drain))
            << screen;
        close(out);
        EXPECT_NE(screen.find("ended with 0\n"), std::string::npos) << screen;
        EXPECT_EQ(fileSize(large), 8 << 20);
        // Nothing of a progress line is left on the screen: only the summary.
        EXPECT_NE(screen.find("8389632 bytes in "), std::string::npos) << screen;
        EXPECT_EQ(screen.find('%'), std::string::npos) << screen;

        ASSERT_TRUE(waitFor([&] {
            return readFile(folder.file("pane.log")).find("ended with ") != std::string::npos;
        }));
        const std::string written = readFile(folder.file("pane.log"));
        const std::vector<std::string> draws = progressDraws(written);
        ASSERT_FALSE(draws.empty()) << written;
        bool speedShown = false, wholeShown = false;
        for (const std::string& draw : draws) {
            EXPECT_LT(draw.size(), width) << draw;
            speedShown = speedShown || draw.find(" MiB/s, ") != std::string::npos;
            wholeShown = wholeShown || draw.find(" bytes, ") != std::string::npos;
        }
        EXPECT_TRUE(speedShown) << written;
        EXPECT_EQ(wholeShown, c.whole) << written;
        tmux({"kill-session", "-t", "run"});
    }
}

// The zsh completion in an interactive zsh, as a user meets it: typed lines and Tab.
TEST_F(TerminalTest, ZshCompletesSizesLettersAndVerbsOnTab) {
    if (const std::string missing = test_support::runTool({"zsh", "--version"}); !missing.empty())
        GTEST_SKIP() << missing;
    std::filesystem::create_directory(folder.file("functions"));
    writeFile(folder.file("functions/_fillforge-cli"), cli_tests::kZshCompletion);
    tmux({"new-session", "-d", "-s", "run", "-x", "120", "-y", "20", "-c", folder.path(), "env",
          "-i", "PATH=/usr/bin:/bin", "HOME=" + folder.path(), "TERM=screen", "zsh", "-f"});
    tmux({"send-keys", "-t", "run",
          "fpath=(" + folder.file("functions") +
              " $fpath); autoload -Uz compinit; compinit -u -d " + folder.file("zcompdump") +
              "; print ready",
          "Enter"});
    std::string screen;
    const auto shows = [&](const std::vector<std::string>& texts) {
        return waitFor([&] {
            screen = tmux({"capture-pane", "-p", "-t", "run"});
            return std::all_of(texts.begin(), texts.end(), [&](const std::string& text) {
                return screen.find(text) != std::string::npos;
            });
        });
    };
    ASSERT_TRUE(shows({"\nready"})) << screen;
    const struct {
        std::string typed;
        int tabs;                        // one completes a single choice, two list them
        std::vector<std::string> shown;  // on the screen then
    } cases[] = {
        {"fillforge-cli create x --size 10", 2, {"10KiB", "10MB", "10GiB", "10B "}},
        {"fillforge-cli create x -s f", 1, {"-s free"}},
        {"fillforge-cli create x -a h", 2, {"hR", "hS", "hA"}},
        {"fillforge-cli ", 1, {"create  -- make one file", "drives  -- list the drives"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A cleared screen holds nothing but the prompt.
        tmux({"send-keys", "-t", "run", "C-u", "clear", "Enter"});
        ASSERT_TRUE(waitFor([&] {
            const std::string cleared = tmux({"capture-pane", "-p", "-t", "run"});
            return cleared.find_first_not_of('\n', cleared.find('\n')) == std::string::npos;
        }));
        tmux({"send-keys", "-t", "run", "-l", c.typed});
        for (int tab = 0; tab < c.tabs; ++tab) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            tmux({"send-keys", "-t", "run", "Tab"});
        }
        EXPECT_TRUE(shows(c.shown)) << screen;
    }
}

}  // namespace
