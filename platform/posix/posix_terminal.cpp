#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/terminal.h"

namespace platform {
namespace {

int descriptorOf(StandardStream stream) {
    return stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO;
}

}  // namespace

bool isTerminal(StandardStream stream) { return isatty(descriptorOf(stream)) == 1; }

std::optional<std::size_t> terminalColumns(StandardStream stream) {
    struct winsize size {};
    if (::ioctl(descriptorOf(stream), TIOCGWINSZ, &size) != 0 || size.ws_col == 0)
        return std::nullopt;
    return size.ws_col;
}

bool takesControlSequences(StandardStream) { return true; }

void useUtf8Console() {}

}  // namespace platform
