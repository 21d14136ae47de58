#pragma once

#include <string>
#include <vector>

namespace bench {

// Seconds since an arbitrary start, from the monotonic clock.
double now();
// The median of some figures (they are copied and sorted).
double median(std::vector<double> values);
// The process's peak resident memory so far, in KiB.
long peakResidentKiB();
// The process's resident memory now, in KiB.
long residentKiB();
// Runs a shell command line and answers its seconds; aborts the benchmark when it fails.
double timeShell(const std::string& commandLine);
// A program's seconds (wall clock and CPU) and peak resident memory (KiB), run without a shell and
// waited for.
struct ProgramRun {
    double seconds = 0;
    double cpuSeconds = 0;  // user and system time
    long peakResidentKiB = 0;
};
// Runs argv[0] (looked up in PATH) with stdout and stderr to /dev/null; aborts the benchmark when
// it does not exit with 0.
ProgramRun runProgram(const std::vector<std::string>& argv);

// The build's fillforge-cli: the benchmarks live in its bench/ folder, the program at its top.
std::string fillforgeCli();

// folder/fN.bin, the name of file n of a batch benchmark.
std::string numberedFile(const std::string& folder, int n);
// Makes count files numberedFile(folder, 0...) of 1 KiB of 'A' with attribute A by the fewest
// system calls that make them (open with O_CREAT | O_EXCL, write, set user.DOSATTRIB, close): the
// floor a batch is measured against. Throws when a call fails.
void makeFilesLikeACLoop(const std::string& folder, int count);

// The environment variable name's value, or fallback where it is unset or empty.
std::string environmentOr(const char* name, const std::string& fallback);

// A fresh folder for the benchmark's files: $FILLFORGE_BENCH_DIR or the temporary folder.
std::string scratchFolder();

// A tmpfs of size (mount's form: "1200m") mounted on a fresh scratch folder, so that large files
// never reach the machine's disk; unmounted and removed again however the benchmark ends. Needs
// root.
class ScratchTmpfs {
public:
    explicit ScratchTmpfs(const std::string& size);
    ~ScratchTmpfs();
    ScratchTmpfs(const ScratchTmpfs&) = delete;
    ScratchTmpfs& operator=(const ScratchTmpfs&) = delete;
    const std::string& folder() const { return m_folder; }

private:
    std::string m_folder;
};

}  // namespace bench
