// A batch of many small files: `fillforge-cli batch` of 10,000 rows of 1 KiB with attribute A
// against the least a C program needs for the same files (open with O_CREAT | O_EXCL, write,
// set user.DOSATTRIB, close), taking turns, five rounds in one run. Prints every round, the
// ratio of the median times (goal: at most 1.3) and, where strace is installed, the system calls
// the program makes per file and which they are. The folder is $FILLFORGE_BENCH_DIR or /tmp.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_support.h"

namespace {

constexpr int kFiles = 10000;

// A list file of count rows of 1 KiB with attribute A, in folder.
void writeList(const std::string& path, const std::string& folder, int count) {
    std::ofstream list(path);
    list << "[General]\nItemsAmount=" << count << "\n[Files]\n";
    for (int n = 0; n < count; ++n)
        list << "ItemName" << n << "=" << bench::numberedFile(folder, n) << "\nItemAmount" << n
             << "=1\nItemSize" << n << "=K\nAttribute" << n << "=A\nItemCheck" << n << "=1\n";
    if (!list) throw std::runtime_error("cannot write " + path);
}

// The system calls of `fillforge-cli batch` on a list of count rows, by name, counted by strace.
std::map<std::string, long> systemCalls(const std::string& program, const std::string& work,
                                        int count) {
    const std::string files = work + "/traced";
    std::filesystem::remove_all(files);
    std::filesystem::create_directory(files);
    const std::string list = work + "/traced.ini";
    writeList(list, files, count);
    const std::string report = work + "/strace.txt";
    bench::runProgram({"strace", "-f", "-c", "-o", report, program, "batch", list});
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
    std::filesystem::remove_all(files);
    return calls;
}

}  // namespace

int main() try {
    constexpr int kRounds = 5;
    const std::string program = bench::fillforgeCli();
    const std::string work = bench::scratchFolder();
    const std::string files = work + "/files";
    const std::string list = work + "/batch.ini";
    writeList(list, files, kFiles);
    const auto fresh = [&] {
        std::filesystem::remove_all(files);
        bench::runProgram({"sync"});
        std::filesystem::create_directory(files);
    };

    std::vector<double> ours, theirs;
    for (int round = 1; round <= kRounds; ++round) {
        std::printf("round %d:", round);
        for (int turn = 0; turn < 2; ++turn) {
            fresh();
            if ((round + turn) % 2 == 0) {
                ours.push_back(bench::runProgram({program, "batch", list}).seconds);
                std::printf("  fillforge-cli batch %.3f s", ours.back());
            } else {
                const double start = bench::now();
                bench::makeFilesLikeACLoop(files, kFiles);
                theirs.push_back(bench::now() - start);
                std::printf("  C loop %.3f s", theirs.back());
            }
        }
        std::printf("\n");
    }
    const double ratio = bench::median(ours) / bench::median(theirs);
    std::printf(
        "%d files of 1 KiB, attribute A: fillforge-cli batch median %.3f s (%.0f files/s), "
        "C loop %.3f s (%.0f files/s)\n",
        kFiles, bench::median(ours), kFiles / bench::median(ours), bench::median(theirs),
        kFiles / bench::median(theirs));
    std::printf("median ratio fillforge-cli batch / C loop: %.3f (goal <= 1.3)\n", ratio);

    // Per file: what 1,001 rows cost beyond what one row does.
    if (std::system("command -v strace >/dev/null") == 0) {
        const std::map<std::string, long> one = systemCalls(program, work, 1);
        const std::map<std::string, long> many = systemCalls(program, work, 1001);
        long perFile = 0;
        std::string which;
        for (const auto& [name, count] : many) {
            const auto base = one.find(name);
            const long extra = count - (base == one.end() ? 0 : base->second);
            if (extra < 1000) continue;
            perFile += extra / 1000;
            which += " " + name + (extra >= 2000 ? " x" + std::to_string(extra / 1000) : "");
        }
        std::printf("system calls per new 1 KiB file: %ld (goal <= 7):%s\n", perFile,
                    which.c_str());
    } else {
        std::printf("system calls per file: strace is not installed\n");
    }
    std::filesystem::remove_all(work);
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
