#include "tests/support/run_tool.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace test_support {

std::string readAll(int fd) {
    std::string text;
    char chunk[4096];
    for (ssize_t got; (got = read(fd, chunk, sizeof chunk)) != 0;) {
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            break;
        }
        text.append(chunk, static_cast<std::size_t>(got));
    }
    return text;
}

std::string runTool(const std::vector<std::string>& argv, std::string* output) {
    int errorPipe[2];
    int outputPipe[2] = {-1, -1};
    if (pipe2(errorPipe, O_CLOEXEC) != 0 || (output && pipe2(outputPipe, O_CLOEXEC) != 0)) {
        return "pipe failed: " + std::string(std::strerror(errno));
    }
    const pid_t child = fork();
    if (child < 0) {
        for (int fd : {errorPipe[0], errorPipe[1], outputPipe[0], outputPipe[1]}) {
            if (fd >= 0) close(fd);
        }
        return "fork failed: " + std::string(std::strerror(errno));
    }
    if (child == 0) {
        dup2(errorPipe[1], STDERR_FILENO);
        const int out = output ? outputPipe[1] : open("/dev/null", O_WRONLY);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
        }
        std::vector<char*> args;
        for (const std::string& arg : argv) {
            args.push_back(const_cast<char*>(arg.c_str()));
        }
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(errorPipe[1]);
    if (output) {
        close(outputPipe[1]);
        // Tools here write little to their error output, so reading it second cannot stall them.
        *output = readAll(outputPipe[0]);
        close(outputPipe[0]);
    }
    std::string errorText = readAll(errorPipe[0]);
    close(errorPipe[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return {};
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        return argv[0] + " is not installed";
    }
    const std::size_t end = errorText.find('\n');
    errorText = errorText.substr(0, end);
    return argv[0] + " failed" + (errorText.empty() ? std::string() : ": " + errorText);
}

}  // namespace test_support
