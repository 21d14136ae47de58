/*
 * Keeps argv unchanged as strings; no argument counts as a system help switch.
 */
#include "platform/program_arguments.h"

namespace platform {

std::vector<std::string> programArguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

bool isSystemHelpSwitch(const std::string& /*argument*/) { return false; }

}  // namespace platform
