/*
 * Runs argv as a child and reduces its exit status to one line: empty for 0, a not-installed
 * message for 127, otherwise "failed" plus the first line of its error output.
 */
#include "tests/support/run_tool.h"

#include "tests/support/child_process.h"

namespace test_support {

std::string runTool(const std::vector<std::string>& argv, std::string* output) {
    const ChildResult result = runChild(argv);
    if (output) *output = result.output;
    if (result.exitStatus == 0) {
        return {};
    }
    if (result.exitStatus == 127) {
        return argv[0] + " is not installed";
    }
    const std::string errorText = result.errors.substr(0, result.errors.find('\n'));
    return argv[0] + " failed" + (errorText.empty() ? std::string() : ": " + errorText);
}

}  // namespace test_support
