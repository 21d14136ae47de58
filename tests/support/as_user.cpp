/*
 * Runs a callback in a forked child that first drops to the given gid and uid, and sends the
 * callback's string back to the parent through a pipe. The parent reads the pipe until every write
 * end is closed, then reaps the child. The string is the whole result: the child always exits with
 * status 0, so only death by a signal adds anything to what was sent.
 */
#include "tests/support/as_user.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tests/support/child_process.h"

namespace test_support {

std::string runAsUser(uid_t uid, gid_t gid, const std::function<std::string()>& work) {
    int resultPipe[2];
    // O_CLOEXEC keeps the pipe ends out of any program that work itself executes.
    if (pipe2(resultPipe, O_CLOEXEC) != 0) {
        return "pipe failed: " + std::string(std::strerror(errno));
    }
    const pid_t child = fork();
    if (child < 0) {
        close(resultPipe[0]);
        close(resultPipe[1]);
        return "fork failed: " + std::string(std::strerror(errno));
    }
    if (child == 0) {
        close(resultPipe[0]);
        std::string result;
        // Groups first: once the uid is dropped they cannot be changed any more.
        if (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 ||
            setresuid(uid, uid, uid) != 0) {
            result = "cannot become uid " + std::to_string(uid) + ": " + std::strerror(errno);
        } else {
            result = work();
        }
        // write may take only part of the text, so the loop resumes from done. On an error it
        // stops, and the parent gets whatever part arrived.
        for (std::size_t done = 0; done < result.size();) {
            const ssize_t written =
                write(resultPipe[1], result.data() + done, result.size() - done);
            if (written <= 0) break;
            done += static_cast<std::size_t>(written);
        }
        _exit(0);  // no test-framework teardown in the child
    }
    // The parent must close its own write end, or readAll would never see the end of the pipe and
    // would wait forever.
    close(resultPipe[1]);
    const std::string result = readAll(resultPipe[0]);
    close(resultPipe[0]);
    int status = 0;
    // The wait is retried only when a signal interrupted it.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // For example, a child killed by signal 9 is reported as "ended by signal 9", followed by any
    // text it managed to send.
    if (WIFSIGNALED(status)) {
        return "the child as uid " + std::to_string(uid) + " ended by signal " +
               std::to_string(WTERMSIG(status)) + (result.empty() ? "" : " after: " + result);
    }
    return result;
}

}  // namespace test_support
