#include <csignal>

#include "platform/process_signals.h"

namespace platform {

void reportFileSizeLimitAsError() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace platform
