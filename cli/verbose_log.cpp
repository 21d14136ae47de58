#include "cli/verbose_log.h"

#include <cstdio>

#include "cli/terminal_output.h"
#include "platform/terminal.h"

namespace cli {
namespace {

bool verbose = false;

}  // namespace

void setVerbose(bool on) { verbose = on; }

void logVerbose(const std::string& text) {
    if (!verbose) return;
    // One line each: the paths in it are shown with their controls and line feeds escaped.
    (void)platform::writeText(platform::StandardStream::Error,  // nowhere to say it failed
                              "fillforge-cli: " + printable(text) + "\n");
    std::fflush(stderr);
}

}  // namespace cli
