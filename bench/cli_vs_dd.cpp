// fillforge-cli against the floor: 1 GiB made by `fillforge-cli create`, by a C loop that hands
// write(2) one pre-filled 1 MiB buffer again and again (bench_c_write_loop), and by dd with 1 MiB
// and with 1 KiB blocks, to the same folder, taking turns, five rounds in one run. Prints every
// round, the ratios of the median times (wall clock, and CPU, which a busy disk disturbs less),
// how far apart the rounds were, and the peak resident memory of fillforge-cli for a small and a
// large file. Goals: at most 1.05 x the C loop, 1.15 x dd bs=1M, memory flat. Times include writing
// into the page cache only (no fsync, for dd as for us); the folder is $FILLFORGE_BENCH_DIR or
// /tmp.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_support.h"

int main() try {
    constexpr int kRounds = 5;
    const std::string program = bench::fillforgeCli();
    const std::string folder = bench::scratchFolder();
    const std::string ours = folder + "/ours.bin";
    const std::string dd = folder + "/dd.bin";
    // Each run starts with the last one's file gone and its dirty pages written back, so that no
    // run pays for the writeback of the one before it.
    const auto remove = [&] {
        std::filesystem::remove(ours);
        std::filesystem::remove(dd);
        bench::runProgram({"sync"});
    };

    const long smallPeak =
        bench::runProgram({program, "create", ours, "--size", "1M"}).peakResidentKiB;
    long largePeak = 0;
    // Per program: wall-clock and CPU seconds of every round.
    struct Figures {
        const char* name;
        std::vector<std::string> argv;
        std::vector<double> seconds, cpuSeconds;
    };
    const std::string cLoop =
        (std::filesystem::path(program).parent_path() / "bench" / "bench_c_write_loop").string();
    Figures figures[] = {
        {"fillforge-cli", {program, "create", ours, "--size", "1G"}, {}, {}},
        {"C loop 1M", {cLoop, dd, "1024"}, {}, {}},
        {"dd bs=1M",
         {"dd", "if=/dev/zero", "of=" + dd, "bs=1M", "count=1024", "status=none"},
         {},
         {}},
        {"dd bs=1024",
         {"dd", "if=/dev/zero", "of=" + dd, "bs=1024", "count=1048576", "status=none"},
         {},
         {}},
    };
    // Each round starts with the next program, so none always follows the same one.
    for (int round = 1; round <= kRounds; ++round) {
        std::printf("round %d:", round);
        constexpr int kPrograms = sizeof figures / sizeof figures[0];
        for (int turn = 0; turn < kPrograms; ++turn) {
            Figures& f = figures[(round - 1 + turn) % kPrograms];
            remove();
            const bench::ProgramRun run = bench::runProgram(f.argv);
            f.seconds.push_back(run.seconds);
            f.cpuSeconds.push_back(run.cpuSeconds);
            if (&f == &figures[0]) largePeak = std::max(largePeak, run.peakResidentKiB);
            std::printf("  %s %.3f s (cpu %.3f s)", f.name, run.seconds, run.cpuSeconds);
        }
        std::printf("\n");
    }
    remove();
    std::filesystem::remove_all(folder);

    // Ratios of the round medians, and how far apart each program's rounds were.
    for (const Figures& f : figures) {
        const auto [low, high] = std::minmax_element(f.seconds.begin(), f.seconds.end());
        std::printf("%-14s median %.3f s (cpu %.3f s), slowest/fastest round %.2f\n", f.name,
                    bench::median(f.seconds), bench::median(f.cpuSeconds), *high / *low);
    }
    const Figures& us = figures[0];
    for (const Figures* them : {&figures[1], &figures[2], &figures[3]})
        std::printf("median ratio fillforge-cli / %s: %.3f wall, %.3f cpu%s\n", them->name,
                    bench::median(us.seconds) / bench::median(them->seconds),
                    bench::median(us.cpuSeconds) / bench::median(them->cpuSeconds),
                    them == &figures[1]   ? " (goal <= 1.05)"
                    : them == &figures[2] ? " (goal <= 1.15)"
                                          : "");
    std::printf("fillforge-cli peak resident memory: %ld KiB for 1 MiB, %ld KiB for 1 GiB\n",
                smallPeak, largePeak);
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
