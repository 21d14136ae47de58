// A batch of many small files on equal terms: `fillforge-cli batch` of 10,000 rows of 1 KiB with
// attribute A against a C program that makes the same files with the fewest calls
// (bench_c_write_loop --files: open O_CREAT | O_EXCL | O_NOFOLLOW, write, fsetxattr
// user.DOSATTRIB, close). Both are processes started the same way, and both have their stdout
// and stderr on a pipe that the benchmark reads as they write, as `... | less` would: where a
// user's output goes, not /dev/null. The folder is made fresh, and the last round's files
// removed and synced away, outside both timings. Five rounds, taking turns, on a tmpfs and on an
// ext4 image the benchmark mounts (the image itself lies on a tmpfs, so nothing reaches the
// machine's disk); where it cannot mount (not root), it says so and uses $FILLFORGE_BENCH_DIR or
// /tmp instead. Per volume it prints every round, both medians, files per second, the ratio (goal
// at most 1.3), what reading the list alone takes (the same list with every row unchecked), the
// system calls per new file of both programs counted by strace (goal at most 5), and, where this
// build has the window, the ratio lines of `bench_window batch` run as a process on the same
// volume.
// Usage: bench_batch_vs_c_loop [FILLFORGE-CLI] (this build's fillforge-cli when none is named).

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "platform/program_path.h"

namespace {

constexpr int kFiles = 10000;
constexpr int kRounds = 5;

// A program of this build's bench folder.
std::string benchProgram(const std::string& name) {
    return (std::filesystem::path(platform::runningProgramPath().value()).parent_path() / name)
        .string();
}

// A list file of count rows of 1 KiB with attribute A, in folder, checked or not.
void writeList(const std::string& path, const std::string& folder, int count, bool checked) {
    std::ofstream list(path);
    list << "[General]\nItemsAmount=" << count << "\n[Files]\n";
    for (int n = 0; n < count; ++n)
        list << "ItemName" << n << "=" << bench::numberedFile(folder, n) << "\nItemAmount" << n
             << "=1\nItemSize" << n << "=K\nAttribute" << n << "=A\nItemCheck" << n << "="
             << (checked ? 1 : 0) << "\n";
    if (!list) throw std::runtime_error("cannot write " + path);
}

// A program's run with stdout and stderr on a pipe this process reads until the program closes
// it: the seconds from the start to its end, and what it printed.
struct PipedRun {
    double seconds = 0;
    std::string printed;
};

// Runs argv with stdout and stderr on a pipe read here, and environment settings added
// ("NAME=value"); throws when it does not exit with 0.
PipedRun runPiped(const std::vector<std::string>& argv,
                  const std::vector<std::string>& environment = {}) {
    int ends[2];
    if (::pipe(ends) != 0) throw std::runtime_error("pipe failed");
    const double start = bench::now();
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        ::close(ends[0]);
        ::dup2(ends[1], STDOUT_FILENO);
        ::dup2(ends[1], STDERR_FILENO);
        ::close(ends[1]);
        for (const std::string& setting : environment) ::putenv(const_cast<char*>(setting.c_str()));
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(ends[1]);
    PipedRun run;
    char buffer[65536];
    for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0) run.printed.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.seconds = bench::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(argv[0] + " failed:\n" + run.printed);
    return run;
}

// The system calls of a program run, by name, counted by strace -c.
std::map<std::string, long> systemCalls(const std::vector<std::string>& argv,
                                        const std::string& report) {
    std::vector<std::string> traced{"strace", "-f", "-c", "-o", report};
    traced.insert(traced.end(), argv.begin(), argv.end());
    runPiped(traced);
    std::map<std::string, long> calls;
    std::ifstream in(report);
    for (std::string line; std::getline(in, line);) {
        // "% time  seconds  usecs/call  calls  errors  syscall", errors possibly empty.
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string word; fields >> word;) words.push_back(word);
        if (words.size() < 5 || words.back() == "total" || words[0].front() == '%' ||
            words[0].front() == '-')
            continue;
        calls[words.back()] = std::stol(words[3]);
    }
    std::filesystem::remove(report);
    return calls;
}

// The calls per new file of a program that makes count files (makeFiles(folder, count) is its
// command line): what 1,001 files cost beyond what one does, per file, as "4.00: openat 1.00,
// ...", the calls of fewer than one file in a hundred left out.
std::string callsPerFile(
    const std::string& work,
    const std::function<std::vector<std::string>(const std::string&, int)>& makeFiles) {
    const auto counted = [&](int count) {
        const std::string files = work + "/traced";
        std::filesystem::remove_all(files);
        std::filesystem::create_directory(files);
        const std::map<std::string, long> calls =
            systemCalls(makeFiles(files, count), work + "/strace.txt");
        std::filesystem::remove_all(files);
        return calls;
    };
    const std::map<std::string, long> one = counted(1);
    const std::map<std::string, long> many = counted(1001);
    double perFile = 0;
    std::string which;
    for (const auto& [name, count] : many) {
        const auto base = one.find(name);
        const double extra =
            static_cast<double>(count - (base == one.end() ? 0 : base->second)) / 1000;
        if (extra < 0.01) continue;
        perFile += extra;
        char shown[64];
        std::snprintf(shown, sizeof shown, "%s %s %.2f", which.empty() ? "" : ",", name.c_str(),
                      extra);
        which += shown;
    }
    char total[32];
    std::snprintf(total, sizeof total, "%.2f:", perFile);
    return total + which;
}

// A volume to measure on: a folder, and what it is.
struct Volume {
    std::string name;
    std::string folder;
};

// An ext4 image on a tmpfs of its own (nothing reaches the machine's disk), loop-mounted on a
// fresh folder; unmounted and removed again however the benchmark ends. Needs root.
class ScratchExt4 {
public:
    ScratchExt4() : m_holder("700m"), m_mountPoint(bench::scratchFolder()) {
        const std::string image = m_holder.folder() + "/ext4.img";
        try {
            bench::runProgram({"truncate", "-s", "600M", image});
            bench::runProgram({"mkfs.ext4", "-q", "-F", "-N", "100000", "-E",
                               "lazy_itable_init=0,lazy_journal_init=0", image});
            bench::runProgram({"mount", "-o", "loop", image, m_mountPoint});
        } catch (...) {
            std::filesystem::remove(m_mountPoint);
            throw;
        }
    }
    ~ScratchExt4() {
        std::system(("umount '" + m_mountPoint + "' && rmdir '" + m_mountPoint + "'").c_str());
    }
    ScratchExt4(const ScratchExt4&) = delete;
    ScratchExt4& operator=(const ScratchExt4&) = delete;
    const std::string& folder() const { return m_mountPoint; }

private:
    bench::ScratchTmpfs m_holder;
    std::string m_mountPoint;
};

// One volume's figures, as the header says.
void measureOn(const Volume& volume, const std::string& program) {
    const std::string work = volume.folder;
    const std::string files = work + "/files";
    const std::string list = work + "/batch.ini";
    const std::string unchecked = work + "/unchecked.ini";
    writeList(list, files, kFiles, true);
    writeList(unchecked, files, kFiles, false);
    const std::string cLoop = benchProgram("bench_c_write_loop");
    const auto fresh = [&] {
        std::filesystem::remove_all(files);
        bench::runProgram({"sync", "-f", work});  // the removal's writes land before the timing
        std::filesystem::create_directory(files);
    };

    std::printf("%s (%s):\n", volume.name.c_str(), work.c_str());
    std::vector<double> ours, theirs, reading;
    for (int round = 1; round <= kRounds; ++round) {
        std::printf("  round %d:", round);
        for (int turn = 0; turn < 2; ++turn) {
            fresh();
            if ((round + turn) % 2 == 0) {
                const PipedRun run = runPiped({program, "batch", list});
                ours.push_back(run.seconds);
                std::printf("  fillforge-cli batch %.3f s", ours.back());
                if (!std::filesystem::exists(bench::numberedFile(files, kFiles - 1)))
                    throw std::runtime_error("the batch did not make its files:\n" + run.printed);
            } else {
                theirs.push_back(
                    runPiped({cLoop, "--files", files, std::to_string(kFiles)}).seconds);
                std::printf("  C program %.3f s", theirs.back());
            }
        }
        fresh();
        reading.push_back(runPiped({program, "batch", unchecked}).seconds);
        std::printf("  unchecked %.3f s\n", reading.back());
        std::fflush(stdout);
    }
    std::filesystem::remove_all(files);
    const double ourMedian = bench::median(ours);
    const double theirMedian = bench::median(theirs);
    std::printf(
        "  %d files of 1 KiB, attribute A: fillforge-cli batch median %.3f s (%.0f files/s), C "
        "program %.3f s (%.0f files/s)\n",
        kFiles, ourMedian, kFiles / ourMedian, theirMedian, kFiles / theirMedian);
    std::printf("  %s: median ratio fillforge-cli batch / C program: %.2f (goal <= 1.3)\n",
                volume.name.c_str(), ourMedian / theirMedian);
    std::printf(
        "  the same list with every row unchecked (the list read, nothing made): median %.3f s\n",
        bench::median(reading));

    if (std::system("command -v strace >/dev/null") == 0) {
        std::printf("  system calls per new 1 KiB file, fillforge-cli batch %s (goal <= 5)\n",
                    callsPerFile(work, [&](const std::string& folder, int count) {
                        const std::string traced = work + "/traced.ini";
                        writeList(traced, folder, count, true);
                        return std::vector<std::string>{program, "batch", traced};
                    }).c_str());
        std::printf(
            "  system calls per new 1 KiB file, C program %s\n",
            callsPerFile(work, [&](const std::string& folder, int count) {
                return std::vector<std::string>{cLoop, "--files", folder, std::to_string(count)};
            }).c_str());
        std::filesystem::remove(work + "/traced.ini");
    } else {
        std::printf("  system calls per file: strace is not installed\n");
    }

#ifdef FILLFORGE_BENCH_WINDOW
    // The window's Create File(s) of the same rows, measured by its own benchmark there.
    const PipedRun window =
        runPiped({benchProgram("bench_window"), "batch"}, {"FILLFORGE_BENCH_DIR=" + work});
    std::istringstream lines(window.printed);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("batch of", 0) == 0 && line.find("ratio") != std::string::npos)
            std::printf("  %s: window (bench_window batch): %s\n", volume.name.c_str(),
                        line.c_str());
#else
    std::printf("  the window's ratio: this build has no window (FILLFORGE_WITH_WINDOWS off)\n");
#endif
    std::filesystem::remove(list);
    std::filesystem::remove(unchecked);
    std::fflush(stdout);
}

// Measures on a volume made by makeVolume, or, where it cannot be made, on a fresh folder in
// $FILLFORGE_BENCH_DIR or /tmp, saying why.
template <typename Scratch>
void measureOnScratch(const std::string& name, const std::string& program) {
    std::unique_ptr<Scratch> scratch;
    try {
        scratch = std::make_unique<Scratch>();
    } catch (const std::exception& error) {
        const std::string folder = bench::scratchFolder();
        std::printf("%s: cannot be mounted here (%s): measured in %s instead\n", name.c_str(),
                    error.what(), folder.c_str());
        measureOn({"folder " + folder, folder}, program);
        std::filesystem::remove_all(folder);
        return;
    }
    measureOn({name, scratch->folder()}, program);
}

struct ScratchTmpfsOfBatch : bench::ScratchTmpfs {
    ScratchTmpfsOfBatch() : bench::ScratchTmpfs("600m") {}
};

}  // namespace

int main(int argc, char** argv) try {
    const std::string program = argc > 1 ? argv[1] : bench::fillforgeCli();
    std::printf("%s against bench_c_write_loop --files, stdout and stderr on a pipe read here\n",
                program.c_str());
    measureOnScratch<ScratchTmpfsOfBatch>("tmpfs", program);
    measureOnScratch<ScratchExt4>("ext4 image", program);
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
