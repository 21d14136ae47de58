// Saves and loads a list file of 10,000 rows through the program's list-file code and prints the
// times (goal: each under 0.5 s).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/list_file.h"

int main() {
    constexpr int kRows = 10000;
    constexpr int kRounds = 5;
    std::vector<core::FileEntry> rows;
    for (int i = 0; i < kRows; ++i)
        rows.push_back({"/srv/fill/file" + std::to_string(i) + ".bin", "1", "K", "AH", i % 3 != 0});

    const std::string folder = bench::scratchFolder();
    const std::string path = folder + "/fillforge.ini";
    std::vector<double> saves;
    std::vector<double> loads;
    for (int round = 0; round < kRounds; ++round) {
        double start = bench::now();
        if (platform::MaybeError error = core::saveListFile(path, rows)) {
            std::fprintf(stderr, "%s\n", error->describe().c_str());
            return 1;
        }
        saves.push_back(bench::now() - start);

        start = bench::now();
        const core::LoadedList loaded = core::loadListFile(path);
        loads.push_back(bench::now() - start);
        if (loaded.rows != rows) {
            std::fprintf(stderr, "the list did not load back as saved\n");
            return 1;
        }
    }
    const auto size = std::filesystem::file_size(path);
    std::filesystem::remove_all(folder);
    std::printf(
        "list of %d rows (%ju bytes): save %.3f s, load %.3f s (medians of %d; goal < 0.5 s "
        "each)\n",
        kRows, static_cast<std::uintmax_t>(size), bench::median(saves), bench::median(loads),
        kRounds);
    return 0;
}
