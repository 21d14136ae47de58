/*
 * Runs a program in a forked child with execvp, with stdin taken from /dev/null and stdout sent to
 * an unlinked temporary file. stderr goes either to another such file or to a pseudo-terminal,
 * whose master side the parent keeps. The parent polls waitpid about every millisecond, calling
 * whileRunning and draining the terminal on each pass. Once the child has ended, the files are
 * read back from their start and the exit status or signal is recorded.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace test_support {
namespace {

// An unlinked temporary file for a child's output, read back once it has ended.
int anonymousFile() {
    char name[] = "/tmp/fillforge-child-XXXXXX";
    const int fd = mkostemp(name, O_CLOEXEC);
    // The name is removed at once, so the file disappears when its last descriptor closes, while
    // the descriptor stays usable. A failed mkostemp gives -1.
    if (fd >= 0) unlink(name);
    return fd;
}

// What the child wrote to the file fd, from its start.
std::string readFrom(int fd) {
    // The child shared this descriptor's offset and left it at the end of its output, so the read
    // must start over from offset 0.
    lseek(fd, 0, SEEK_SET);
    return readAll(fd);
}

// Reads what the terminal's master side has without waiting.
void drain(int master, std::string& into) {
    char chunk[4096];
    while (true) {
        pollfd ready{master, POLLIN, 0};
        // A zero timeout means the loop never blocks. It returns as soon as nothing more is ready
        // to read.
        if (poll(&ready, 1, 0) <= 0 || !(ready.revents & POLLIN)) return;
        const ssize_t got = read(master, chunk, sizeof chunk);
        if (got <= 0) return;
        into.append(chunk, static_cast<std::size_t>(got));
    }
}

}  // namespace

std::string readAll(int fd) {
    std::string text;
    char chunk[4096];
    // Only a read of 0, the end, ends the loop normally. An interrupted read is retried, and any
    // other error returns what was read so far.
    for (ssize_t got; (got = read(fd, chunk, sizeof chunk)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        text.append(chunk, static_cast<std::size_t>(got));
    }
    return text;
}

ChildResult runChild(const std::vector<std::string>& argv, const ChildOptions& options) {
    ChildResult result;
    const int outFile = anonymousFile();
    int errFile = -1;
    int master = -1;
    std::string terminalName;
    if (options.standardErrorIsTerminal) {
        master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        // If no terminal can be set up, the default result is returned, with exitStatus -1.
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return result;
        terminalName = ptsname(master);
    } else {
        errFile = anonymousFile();
    }

    const pid_t child = fork();
    // A failed fork also returns the default result, with exitStatus -1.
    if (child < 0) return result;
    if (child == 0) {
        const int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, STDIN_FILENO);
        dup2(outFile, STDOUT_FILENO);
        // The child opens the terminal's slave side by name, with O_NOCTTY so it does not become
        // the child's controlling terminal.
        const int err = master >= 0 ? open(terminalName.c_str(), O_RDWR | O_NOCTTY) : errFile;
        dup2(err, STDERR_FILENO);
        // A failed change of folder exits with 126, which keeps it apart from the 127 of a program
        // that could not be started.
        if (!options.workingFolder.empty() && chdir(options.workingFolder.c_str()) != 0) _exit(126);
        for (const std::string& setting : options.environment)
            putenv(const_cast<char*>(setting.c_str()));
        if (options.inChild) options.inChild();
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        // execvp returns only when the program could not be started.
        execvp(args[0], args.data());
        _exit(127);
    }

    std::string terminalText;
    bool watching = static_cast<bool>(options.whileRunning);
    int status = 0;
    while (true) {
        // WNOHANG keeps the loop running while the child lives. The loop ends when the child is
        // reaped or when waitpid fails for any reason other than EINTR.
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child || (ended < 0 && errno != EINTR)) break;
        // Once whileRunning answers false, it is never called again.
        if (watching) watching = options.whileRunning(child);
        // Draining while the program runs keeps a full terminal buffer from holding up its writes.
        if (master >= 0) drain(master, terminalText);
        usleep(1000);
    }
    if (master >= 0) {
        // One last drain collects what the program wrote just before it ended.
        drain(master, terminalText);
        close(master);
    }

    result.output = readFrom(outFile);
    result.errors = master >= 0 ? terminalText : readFrom(errFile);
    close(outFile);
    if (errFile >= 0) close(errFile);
    // Neither branch runs if waitpid failed, so exitStatus stays -1 and endSignal stays 0.
    if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.endSignal = WTERMSIG(status);
    return result;
}

}  // namespace test_support
