/*
 * Helpers the benchmark programs share: monotonic timing, medians, memory readings, running tools
 * without a shell, naming and making batch files, and fresh scratch folders or tmpfs mounts.
 * ScratchTmpfs builds on scratchFolder and runProgram, so a failed mount throws out of its
 * constructor and its destructor then does not run.
 */
#include "bench/bench_support.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/program_path.h"

namespace bench {

double now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Taken by value, so sorting leaves the caller's figures alone: {3,1,2} gives 2, and {4,1,3,2}
// gives (2+3)/2 = 2.5.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// On Linux getrusage reports ru_maxrss in KiB, so it is returned unchanged.
long peakResidentKiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Reads the file word by word until the key "VmRSS:", whose next word is the figure in kB; -1 when
// the key never appears.
long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
    }
    return -1;
}

double timeShell(const std::string& commandLine) {
    const double start = now();
    // std::system gives nonzero both for a failing command and for one the shell cannot start, so
    // either throws.
    if (std::system(commandLine.c_str()) != 0)
        throw std::runtime_error("command failed: " + commandLine);
    return now() - start;
}

ProgramRun runProgram(const std::vector<std::string>& argv) {
    const double start = now();
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    // In the child, output goes to /dev/null, and 127 is the exit status when execvp cannot start
    // the program.
    if (child == 0) {
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, STDOUT_FILENO);
        ::dup2(devNull, STDERR_FILENO);
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    const double seconds = now() - start;
    // A death by signal counts as failure just like a nonzero exit.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("program failed: " + argv[0]);
    const auto secondsOf = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return ProgramRun{seconds, secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime),
                      usage.ru_maxrss};
}

// Two steps up from the running program's own path, e.g. build/bench/bench_x gives
// build/fillforge-cli.
std::string fillforgeCli() {
    return (std::filesystem::path(platform::runningProgramPath().value())
                .parent_path()
                .parent_path() /
            "fillforge-cli")
        .string();
}

std::string numberedFile(const std::string& folder, int n) {
    return folder + "/f" + std::to_string(n) + ".bin";
}

// O_EXCL makes an existing file an error, so the folder must not already hold these names.
void makeFilesLikeACLoop(const std::string& folder, int count) {
    const std::string block(1024, 'A');
    for (int n = 0; n < count; ++n) {
        const std::string path = numberedFile(folder, n);
        const int fd =
            open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 || write(fd, block.data(), block.size()) != 1024 ||
            fsetxattr(fd, "user.DOSATTRIB", "0x20", 4, 0) != 0 || close(fd) != 0)
            throw std::runtime_error("the C loop failed at " + path);
    }
}

std::string environmentOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    // An empty value counts as unset.
    return value && *value ? value : fallback;
}

std::string scratchFolder() {
    const char* chosen = std::getenv("FILLFORGE_BENCH_DIR");
    std::string pattern =
        std::string(chosen && *chosen ? chosen : "/tmp") + "/fillforge-bench-XXXXXX";
    // mkdtemp replaces the six X's in place and creates the folder, so the edited pattern is the
    // new folder's path.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
    return pattern;
}

ScratchTmpfs::ScratchTmpfs(const std::string& size) : m_folder(scratchFolder()) {
    runProgram({"mount", "-t", "tmpfs", "-o", "size=" + size, "fillforge-bench", m_folder});
}

ScratchTmpfs::~ScratchTmpfs() {
    // rmdir runs only after umount succeeds.
    std::system(("umount '" + m_folder + "' && rmdir '" + m_folder + "'").c_str());
}

}  // namespace bench
