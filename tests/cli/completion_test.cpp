// The shell completions the fillforge-cli package installs, loaded into the real shells and
// asked what they complete.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file_attributes.h"
#include "tests/cli/completion_scripts.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace {

using test_support::ChildResult;
using test_support::writeFile;

constexpr const char* kBashCompletionLibrary = "/usr/share/bash-completion/bash_completion";

// The words of a text, sorted.
std::vector<std::string> sortedWords(const std::string& text) {
    std::istringstream words(text);
    std::vector<std::string> sorted{std::istream_iterator<std::string>(words), {}};
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// The letters of the attribute table, each a word: what every shell offers for an empty
// attribute text, made from the table as the scripts are.
std::string tableLetters() {
    std::string words;
    for (const platform::AttributeLetter& each : platform::kAttributeLetters)
        words += std::string(1, each.letter) + " ";
    return words;
}

struct Completion {
    std::string line;      // what is typed, the cursor at its end
    std::string expected;  // the completions offered, in any order
};

// The shells run in a folder with a list, a file and a folder for the verbs' file completions;
// the scripts lie beside it.
class CompletionTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(files);
        writeFile(files + "/list.ini", "");
        writeFile(files + "/made.bin", "");
        std::filesystem::create_directory(files + "/folder");
    }

    // Runs a shell in the folder of files.
    ChildResult runShell(const std::vector<std::string>& arguments) {
        test_support::ChildOptions options;
        options.workingFolder = files;
        options.environment.push_back("LC_ALL=C.UTF-8");
        return test_support::runChild(arguments, options);
    }

    test_support::TempFolder folder;
    const std::string files = folder.file("files");
};

TEST_F(CompletionTest, BashCompletesVerbsOptionsSizesLettersAndFiles) {
    if (access(kBashCompletionLibrary, R_OK) != 0)
        GTEST_SKIP()
            << kBashCompletionLibrary
            << " is missing: bash-completion is not installed (scripts/install_packages.sh "
               "installs it)";
    writeFile(folder.file("fillforge-cli.bash"), cli_tests::kBashCompletion);
    // Each line is split into words as readline does, "=" a word of its own, and handed to the
    // function the script registered for fillforge-cli; one line of completions each.
    const std::string driver = std::string("source ") + kBashCompletionLibrary + R"( || exit 3
source "$1" || exit 4
shift
registered=$(complete -p fillforge-cli) || exit 5
function=${registered#*-F }
function=${function%% *}
compopt() { :; }  # only the completion machinery may call it; it changes no word offered
for line in "$@"; do
    read -ra typed <<<"$line"
    [[ $line == *" " ]] && typed+=("")
    COMP_WORDS=()
    for word in "${typed[@]}"; do
        if [[ $word == *=* ]]; then
            COMP_WORDS+=("${word%%=*}" "=")
            [[ -n ${word#*=} ]] && COMP_WORDS+=("${word#*=}")
        else
            COMP_WORDS+=("$word")
        fi
    done
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMPREPLY=()
    "$function" fillforge-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    echo "${COMPREPLY[*]}"
done
)";
    const Completion cases[] = {
        {"fillforge-cli ", "create batch info drives"},
        {"fillforge-cli cr", "create"},
        {"fillforge-cli -v i", "info"},
        {"fillforge-cli -", "-v --verbose -h --help --version"},
        {"fillforge-cli create x --size ", "free"},
        {"fillforge-cli create x --size fr", "free"},
        {"fillforge-cli create x -s 10", "10B 10K 10KiB 10KB 10M 10MiB 10MB 10G 10GiB 10GB"},
        {"fillforge-cli create x --size=5m", "5M 5MiB 5MB"},
        {"fillforge-cli create x --attributes ", "A R H S"},
        {"fillforge-cli create x -a ", tableLetters()},
        {"fillforge-cli create x -a hR", "hR hRA hRS"},
        {"fillforge-cli create x -a ARHS", "ARHS"},
        {"fillforge-cli create x -a AX", ""},
        {"fillforge-cli create x --fill ", ""},
        {"fillforge-cli create x --q", "--quiet"},
        {"fillforge-cli create --",
         "-- --size --fill --attributes --no-overwrite --quiet --progress --verbose --help "
         "--version"},
        {"fillforge-cli batch -",
         "-f --fill -n --no-overwrite -q --quiet -p --progress -v "
         "--verbose -h --help --version --"},
        {"fillforge-cli drives -", "-j --json -v --verbose -h --help --version"},
        {"fillforge-cli create ", "folder list.ini made.bin"},
        {"fillforge-cli info f", "folder"},
        {"fillforge-cli batch ", "folder list.ini"},
        {"fillforge-cli drives ", ""},
    };
    std::vector<std::string> arguments = {
        "bash", "--norc", "--noprofile", "-c", driver, "bash", folder.file("fillforge-cli.bash")};
    for (const Completion& c : cases) arguments.push_back(c.line);

    const ChildResult result = runShell(arguments);

    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    std::istringstream lines(result.output);
    for (const Completion& c : cases) {
        SCOPED_TRACE(c.line);
        std::string offered;
        ASSERT_TRUE(std::getline(lines, offered)) << result.output;
        EXPECT_EQ(sortedWords(offered), sortedWords(c.expected));
    }
}

TEST_F(CompletionTest, FishCompletesVerbsOptionsSizesAndLetters) {
    writeFile(folder.file("fillforge-cli.fish"), cli_tests::kFishCompletion);
    const Completion cases[] = {
        {"fillforge-cli ", "create batch info drives"},
        {"fillforge-cli create x --size 10", "10B 10K 10KiB 10KB 10M 10MiB 10MB 10G 10GiB 10GB"},
        {"fillforge-cli create x --size=f", "--size=free"},
        {"fillforge-cli create x -a h", "h hA hR hS"},
        {"fillforge-cli create x -a ", tableLetters()},
        {"fillforge-cli create x --fill ", ""},
        {"fillforge-cli drives --j", "--json"},
        {"fillforge-cli info f", "folder/"},
    };
    for (const Completion& c : cases) {
        SCOPED_TRACE(c.line);
        // complete -C answers one completion a line, its description after a tab.
        const ChildResult result =
            runShell({"fish", "--no-config", "-c", "source $argv[1]; and complete -C $argv[2]",
                      folder.file("fillforge-cli.fish"), c.line});
        if (result.exitStatus == 127) GTEST_SKIP() << "fish is not installed";
        ASSERT_EQ(result.exitStatus, 0) << result.errors;
        std::istringstream lines(result.output);
        std::string offered, line;
        while (std::getline(lines, line)) offered += line.substr(0, line.find('\t')) + " ";
        EXPECT_EQ(sortedWords(offered), sortedWords(c.expected)) << result.output;
    }
}

TEST_F(CompletionTest, ZshReadsTheScriptAndCompinitTakesItForFillforgeCli) {
    std::filesystem::create_directory(folder.file("functions"));
    writeFile(folder.file("functions/_fillforge-cli"), cli_tests::kZshCompletion);

    const ChildResult syntax = runShell({"zsh", "-n", folder.file("functions/_fillforge-cli")});
    if (syntax.exitStatus == 127) GTEST_SKIP() << "zsh is not installed";
    EXPECT_EQ(syntax.exitStatus, 0) << syntax.errors;
    const ChildResult registered =
        runShell({"zsh", "-f", "-c",
                  "fpath=($1 $fpath); autoload -Uz compinit; compinit -u -d $1/zcompdump; "
                  "print -r -- $_comps[fillforge-cli]",
                  "zsh", folder.file("functions")});
    EXPECT_EQ(registered.exitStatus, 0) << registered.errors;
    EXPECT_EQ(registered.output, "_fillforge-cli\n") << registered.errors;
}

TEST_F(CompletionTest, ZshCompletesTheAttributeLettersNotTypedYet) {
    writeFile(folder.file("_fillforge-cli"), cli_tests::kZshCompletion);
    // The script's letter function, called as the completion system would with PREFIX the text
    // typed; compadd prints what it is given, and the script's own call to _arguments at its end
    // completes nothing outside a completion.
    const std::string driver =
        R"(compadd() { while [[ $1 != -- ]]; do shift; done; shift; print -r -- "$@"; }
_arguments() { return 1; }
source "$1" || exit 4
PREFIX=$2
_fillforge-cli_attributes || print -r -- refused)";
    const Completion cases[] = {
        {"", tableLetters()}, {"", "A R H S"}, {"h", "hA hR hS"},
        {"hR", "hRA hRS"},    {"ARHS", ""},    {"AX", "refused"},
    };
    for (const Completion& c : cases) {
        SCOPED_TRACE(c.line);
        const ChildResult result =
            runShell({"zsh", "-f", "-c", driver, "zsh", folder.file("_fillforge-cli"), c.line});
        if (result.exitStatus == 127) GTEST_SKIP() << "zsh is not installed";
        ASSERT_EQ(result.exitStatus, 0) << result.errors;
        EXPECT_EQ(sortedWords(result.output), sortedWords(c.expected)) << result.output;
    }
}

}  // namespace
