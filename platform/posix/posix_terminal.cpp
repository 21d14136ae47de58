/*
 * Terminal queries and writes for standard output and error; any stream but Output is taken as
 * error.
 */
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>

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
    // A width of zero means the size is unknown, so it gives nothing too.
    if (::ioctl(descriptorOf(stream), TIOCGWINSZ, &size) != 0 || size.ws_col == 0)
        return std::nullopt;
    return size.ws_col;
}

bool takesControlSequences(StandardStream) { return true; }

bool writeText(StandardStream stream, const std::string& text) {
    std::FILE* file = stream == StandardStream::Output ? stdout : stderr;
    // Written through stdio's buffer; a short count is reported as failure.
    return std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

void useUtf8Console() {}

}  // namespace platform
