#include "cli/verbose_log.h"

#include <cstdio>

#include "platform/terminal.h"

namespace cli {
namespace {

bool verbose = false;

}  // namespace

void setVerbose(bool on) { verbose = on; }

void logVerbose(const std::string& text) {
    if (!verbose) return;
    (void)platform::writeText(platform::StandardStream::Error,  // nowhere to say it failed
                              "fillforge-cli: " + text + "\n");
    std::fflush(stderr);
}

}  // namespace cli
