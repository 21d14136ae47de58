/*
 * Helpers for the command-line tests: locating the built fillforge-cli and writing a list file's
 * text from rows.
 */
#include "tests/cli/cli_program.h"

#include <filesystem>

#include "platform/program_path.h"

namespace cli_tests {

std::string cliProgram() {
    const std::filesystem::path test = platform::runningProgramPath().value();
    // Three parent_path steps drop the test's name and two folders: build/tests/cli/cli_test gives
    // build/fillforge-cli.
    return (test.parent_path().parent_path().parent_path() / "fillforge-cli").string();
}

std::string listText(const std::vector<std::vector<std::string>>& rows) {
    std::string text = "[General]\nItemsAmount=" + std::to_string(rows.size()) + "\n[Files]\n";
    const char* keys[] = {"ItemName", "ItemAmount", "ItemSize", "Attribute", "ItemCheck"};
    // Each row needs at least five entries; keys are numbered from 0, so the second row's path is
    // ItemName1.
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t k = 0; k < 5; ++k)
            text += keys[k] + std::to_string(i) + "=" + rows[i][k] + "\n";
    return text;
}

}  // namespace cli_tests
