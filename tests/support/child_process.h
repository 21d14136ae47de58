#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace test_support {

// How a program is run.
struct ChildOptions {
    std::string workingFolder;             // empty: this process's
    std::vector<std::string> environment;  // "NAME=value" added to this process's environment
    bool standardErrorIsTerminal = false;  // stderr goes to a pseudo-terminal instead of a file
    std::function<void()> inChild;         // runs in the child just before the program starts
    // Called about every millisecond while the program runs, with its process id, until it
    // answers false (for example once it has sent a signal).
    std::function<bool(pid_t)> whileRunning;
};

// What a program did.
struct ChildResult {
    int exitStatus = -1;  // -1 when it was ended by a signal or could not be started
    int endSignal = 0;    // the signal that ended it, 0 when it exited
    std::string output;   // what it wrote to stdout
    std::string errors;   // what it wrote to stderr (or to the terminal)
};

// Everything readable from fd until its end, or until every writer of a pipe has closed it
// (EINTR continued).
std::string readAll(int fd);

// Runs argv[0] (looked up in PATH) with its arguments, no shell, and waits for it to end. A
// program that cannot be started exits with status 127.
ChildResult runChild(const std::vector<std::string>& argv, const ChildOptions& options = {});

}  // namespace test_support
