#include "cli/verbose_log.h"

#include <iostream>

namespace cli {
namespace {

bool verbose = false;

}  // namespace

void setVerbose(bool on) { verbose = on; }

void logVerbose(const std::string& text) {
    if (verbose) std::cerr << "fillforge-cli: " << text << '\n' << std::flush;
}

}  // namespace cli
