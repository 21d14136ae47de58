#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "platform/termination_request.h"

namespace platform {
namespace {

int g_requestWriter = -1;

void noteTerminationRequest(int) {
    const char byte = 1;
    // Nothing can be done about a full pipe: a request is already waiting then.
    [[maybe_unused]] const ssize_t written = ::write(g_requestWriter, &byte, 1);
}

}  // namespace

int watchTerminationRequest() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
    g_requestWriter = ends[1];
    struct sigaction action {};
    action.sa_handler = noteTerminationRequest;
    sigemptyset(&action.sa_mask);
    // The handler is taken away once it has run, so that a second SIGTERM ends the program.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    if (::sigaction(SIGTERM, &action, nullptr) != 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        g_requestWriter = -1;
        return -1;
    }
    return ends[0];
}

}  // namespace platform
