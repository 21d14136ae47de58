// fillforge-cli.exe under Wine against the Linux fillforge-cli: 1 GiB made by `create` on the
// same tmpfs (mounted here, 1.2 GiB, so that neither run touches the machine's disk), taking
// turns, five rounds. Prints every round, the median times, Wine's own start (the .exe's
// --version) and the ratio with and without it. Goal: at most 1.5 x the Linux build. Needs root
// for the tmpfs. The Windows build is $FILLFORGE_WINDOWS_BUILD or build-windows/ of the source
// tree, its prefix $WINEPREFIX or that build's wine-prefix/.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_support.h"

#ifndef FILLFORGE_SOURCE_DIR
#define FILLFORGE_SOURCE_DIR "."
#endif

int main() try {
    constexpr int kRounds = 5;
    if (::geteuid() != 0) {
        std::fprintf(stderr, "bench_windows_cli_vs_linux: mounting its tmpfs needs root\n");
        return 1;
    }
    const std::string windowsBuild = bench::environmentOr(
        "FILLFORGE_WINDOWS_BUILD", std::string(FILLFORGE_SOURCE_DIR) + "/build-windows");
    const std::string exe = windowsBuild + "/fillforge-cli.exe";
    if (!std::filesystem::exists(exe))
        throw std::runtime_error(exe + " is missing: cmake --preset windows, then build it");
    const std::string prefix = bench::environmentOr("WINEPREFIX", windowsBuild + "/wine-prefix");
    const std::vector<std::string> wine = {"env", "WINEPREFIX=" + prefix, "WINEDEBUG=-all", "wine",
                                           exe};
    const auto withWine = [&](std::vector<std::string> arguments) {
        std::vector<std::string> argv = wine;
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return argv;
    };

    const bench::ScratchTmpfs tmpfs("1200m");
    const std::string& folder = tmpfs.folder();
    const std::string linuxFile = folder + "/linux.bin";
    const std::string windowsFile = folder + "/windows.bin";
    std::string windowsPath = "Z:" + windowsFile;
    for (char& c : windowsPath)
        if (c == '/') c = '\\';
    bench::runProgram(withWine({"--version"}));  // makes the prefix when it is new
    // One wineserver for every run, as a Windows session has its system running already.
    // The start's own one goes first: a second one would not start beside it.
    std::system(("WINEPREFIX='" + prefix + "' wineserver -k 2>/dev/null").c_str());
    bench::runProgram({"env", "WINEPREFIX=" + prefix, "wineserver", "-w"});
    bench::runProgram({"env", "WINEPREFIX=" + prefix, "wineserver", "-p"});

    struct Figures {
        const char* name;
        std::vector<std::string> argv;
        std::string file;
        std::vector<double> seconds;
    };
    Figures figures[] = {
        {"linux fillforge-cli",
         {bench::fillforgeCli(), "create", linuxFile, "--size", "1G", "-q"},
         linuxFile,
         {}},
        {"fillforge-cli.exe",
         withWine({"create", windowsPath, "--size", "1G", "-q"}),
         windowsFile,
         {}},
        {"wine start only", withWine({"--version"}), "", {}},
    };
    for (int round = 1; round <= kRounds; ++round) {
        std::printf("round %d:", round);
        for (int turn = 0; turn < 3; ++turn) {
            Figures& f = figures[(round - 1 + turn) % 3];
            const bench::ProgramRun run = bench::runProgram(f.argv);
            f.seconds.push_back(run.seconds);
            if (!f.file.empty()) std::filesystem::remove(f.file);
            std::printf("  %s %.3f s", f.name, run.seconds);
        }
        std::printf("\n");
    }
    bench::runProgram({"env", "WINEPREFIX=" + prefix, "wineserver", "-k"});

    for (const Figures& f : figures)
        std::printf("%-20s median %.3f s\n", f.name, bench::median(f.seconds));
    const double linuxSeconds = bench::median(figures[0].seconds);
    const double windowsSeconds = bench::median(figures[1].seconds);
    const double start = bench::median(figures[2].seconds);
    std::printf(
        "median ratio fillforge-cli.exe under Wine / Linux fillforge-cli: %.3f "
        "(goal <= 1.5); less Wine's start: %.3f\n",
        windowsSeconds / linuxSeconds, (windowsSeconds - start) / linuxSeconds);
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "bench_windows_cli_vs_linux: %s\n", error.what());
    return 1;
}
