// Saves and reads lists of 10,000 and 100,001 rows through the program's list-file code on a
// tmpfs and prints the times as milliseconds per 10,000 rows (goal: a few for the read), and the
// window's Close of the larger list with one row changed: read back, compared, saved (goal: well
// under a second). Needs root for the tmpfs.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/list/list_file.h"
#include "core/list/list_session.h"
#include "platform/file_system.h"

namespace {

std::vector<core::FileEntry> rowsOf(int count) {
    std::vector<core::FileEntry> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        rows.push_back({"/srv/fill/file" + std::to_string(i) + ".bin", "1", "K", "AH", i % 3 != 0});
    return rows;
}

double perTenThousandRows(double seconds, int rows) { return seconds * 1000 * 10000 / rows; }

// Saves and reads rows rounds times; false when the list did not read back as saved.
bool saveAndRead(const std::string& path, int count, int rounds) {
    const std::vector<core::FileEntry> rows = rowsOf(count);
    std::vector<double> saves;
    std::vector<double> reads;
    for (int round = 0; round < rounds; ++round) {
        double start = bench::now();
        if (platform::MaybeError error = core::saveListFile(path, rows)) {
            std::fprintf(stderr, "%s\n", error->describe().c_str());
            return false;
        }
        saves.push_back(bench::now() - start);

        start = bench::now();
        const core::LoadedList loaded = core::loadListFile(path);
        reads.push_back(bench::now() - start);
        if (loaded.rows != rows) {
            std::fprintf(stderr, "the list did not read back as saved\n");
            return false;
        }
    }
    std::printf(
        "list of %d rows (%ju bytes): read %.1f ms, save %.1f ms per 10,000 rows (medians of "
        "%d)\n",
        count, static_cast<std::uintmax_t>(std::filesystem::file_size(path)),
        perTenThousandRows(bench::median(reads), count),
        perTenThousandRows(bench::median(saves), count), rounds);
    return true;
}

// The window's Close of a list of count rows read at start, one row changed since.
bool closeWithOneRowChanged(const std::string& path, int count) {
    if (platform::MaybeError error = core::saveListFile(path, rowsOf(count))) {
        std::fprintf(stderr, "%s\n", error->describe().c_str());
        return false;
    }
    core::StartList start = core::openListSession({path, path});
    std::vector<core::FileEntry> rows = start.rows;
    rows[rows.size() / 2].checked = !rows[rows.size() / 2].checked;
    const double begin = bench::now();
    const core::CloseOutcome outcome =
        core::saveListAtClose(platform::systemFileSystem(), start.session, rows);
    const double seconds = bench::now() - begin;
    if (outcome.error || !outcome.note.empty() || core::loadListFile(path).rows != rows) {
        std::fprintf(stderr, "the Close did not save the rows over the list\n");
        return false;
    }
    std::printf("Close of a list of %d rows with one changed: %.3f s (goal: well under 1 s)\n",
                count, seconds);
    return true;
}

}  // namespace

int main() {
    // The larger list is 10 MiB, and each save writes a second copy beside it first.
    const bench::ScratchTmpfs volume("64m");
    const std::string path = volume.folder() + "/fillforge.ini";
    const bool done = saveAndRead(path, 10000, 5) && saveAndRead(path, 100001, 3) &&
                      closeWithOneRowChanged(path, 100001);
    return done ? 0 : 1;
}
