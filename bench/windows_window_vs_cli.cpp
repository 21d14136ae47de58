// The window for Windows under Wine against fillforge-cli.exe under Wine: 1 GiB made on the same
// drive, R: of the prefix mapped to a tmpfs of 1.5 GiB mounted here (neither run touches the
// machine's disk), through the real TForm1 and its controls (bench_window_fill.exe) and through
// `fillforge-cli.exe create`, taking turns, five rounds; and the window's start: fillforge.exe
// started until its first messages are handled and it closes (FILLFORGE_CLOSE_AFTER_MS=0),
// against Wine's own start (fillforge-cli.exe --version). Prints every round, the medians, the
// ratio window / command line (goal: at most 1.1) and the window's start (goal: under a second).
// The window runs with Wine's null graphics driver, as its tests do: no screen is needed, and
// none is drawn on. Needs root for the tmpfs. The Windows build is $FILLFORGE_WINDOWS_BUILD or
// build-windows/ of the source tree; the prefix is $WINEPREFIX, or a fresh one on a tmpfs of its
// own, gone at the end.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_support.h"

#ifndef FILLFORGE_SOURCE_DIR
#define FILLFORGE_SOURCE_DIR "."
#endif

namespace {

// A Unix path as Wine's Z: drive shows it.
std::string onDriveZ(const std::string& path) {
    std::string windows = "Z:" + path;
    for (char& c : windows)
        if (c == '/') c = '\\';
    return windows;
}

// The prefix's link of a drive letter to a folder, gone with this object.
class MappedDrive {
public:
    MappedDrive(const std::string& prefix, const std::string& folder) {
        for (char letter = 'r'; letter <= 'y'; ++letter) {
            const std::string link = prefix + "/dosdevices/" + letter + ":";
            if (std::filesystem::exists(std::filesystem::symlink_status(link))) continue;
            std::filesystem::create_directory_symlink(folder, link);
            m_link = link;
            m_root = std::string(1, static_cast<char>(letter - 'a' + 'A')) + ":\\";
            return;
        }
        throw std::runtime_error("no free drive letter from R: to Y: in " + prefix);
    }
    ~MappedDrive() {
        std::error_code ignored;
        std::filesystem::remove(m_link, ignored);
    }
    MappedDrive(const MappedDrive&) = delete;
    MappedDrive& operator=(const MappedDrive&) = delete;
    const std::string& root() const { return m_root; }

private:
    std::string m_link;
    std::string m_root;
};

// Stops the prefix's wineserver however the benchmark ends, before its tmpfs are unmounted.
class WineserverStop {
public:
    explicit WineserverStop(std::string prefix) : m_prefix(std::move(prefix)) {}
    ~WineserverStop() {
        std::system(("WINEPREFIX='" + m_prefix + "' wineserver -k 2>/dev/null; WINEPREFIX='" +
                     m_prefix + "' wineserver -w 2>/dev/null")
                        .c_str());
    }
    WineserverStop(const WineserverStop&) = delete;
    WineserverStop& operator=(const WineserverStop&) = delete;

private:
    std::string m_prefix;
};

// Runs argv through the shell, its words quoted, and answers the seconds its "window Create
// File S s" line says the click took; throws when it fails or prints no such line.
double clickSeconds(const std::vector<std::string>& argv) {
    std::string line;
    for (const std::string& word : argv) line += "'" + word + "' ";
    std::FILE* output = ::popen((line + "2>/dev/null").c_str(), "r");
    if (!output) throw std::runtime_error("cannot start " + argv.front());
    double seconds = -1;
    char text[256];
    while (std::fgets(text, sizeof(text), output))
        std::sscanf(text, "window Create File %lf s", &seconds);
    if (::pclose(output) != 0 || seconds < 0)
        throw std::runtime_error("the window's run failed: " + line);
    return seconds;
}

}  // namespace

int main() try {
    constexpr int kRounds = 5;
    constexpr const char* kGiB = "1073741824";
    if (::geteuid() != 0) {
        std::fprintf(stderr, "bench_windows_window_vs_cli: mounting its tmpfs needs root\n");
        return 1;
    }
    const std::string windowsBuild = bench::environmentOr(
        "FILLFORGE_WINDOWS_BUILD", std::string(FILLFORGE_SOURCE_DIR) + "/build-windows");
    const std::string cli = windowsBuild + "/fillforge-cli.exe";
    const std::string window = windowsBuild + "/fillforge.exe";
    const std::string windowFill = windowsBuild + "/bench/bench_window_fill.exe";
    for (const std::string& exe : {cli, window, windowFill})
        if (!std::filesystem::exists(exe))
            throw std::runtime_error(exe + " is missing: cmake --preset windows, then build it");

    // A prefix takes some 700 MB: a fresh one goes on a tmpfs of its own.
    std::unique_ptr<bench::ScratchTmpfs> prefixVolume;
    std::string prefix = bench::environmentOr("WINEPREFIX", "");
    if (prefix.empty()) {
        prefixVolume = std::make_unique<bench::ScratchTmpfs>("1024m");
        prefix = prefixVolume->folder() + "/prefix";
    }
    const std::vector<std::string> wine = {"env", "WINEPREFIX=" + prefix, "WINEDEBUG=-all"};
    const auto withWine = [&](std::vector<std::string> arguments) {
        std::vector<std::string> argv = wine;
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return argv;
    };
    const auto wineserver = [&](const char* option) {
        bench::runProgram(withWine({"wineserver", option}));
    };
    bench::runProgram(withWine({"wine", cli, "--version"}));  // makes the prefix when it is new
    // The window draws nowhere: Wine's null graphics driver, read when a wineserver starts.
    bench::runProgram(withWine({"wine", "reg", "add", "HKCU\\Software\\Wine\\Drivers", "/v",
                                "Graphics", "/d", "null", "/f"}));

    const bench::ScratchTmpfs drive("1536m");
    const std::string app = drive.folder() + "/app";
    std::filesystem::create_directory(app);
    // The window keeps its list beside itself: a copy of it here keeps the build folder clean.
    std::filesystem::copy_file(window, app + "/fillforge.exe");
    const MappedDrive mapped(prefix, drive.folder());
    const std::string windowFile = mapped.root() + "window.bin";
    const std::string cliFile = mapped.root() + "cli.bin";
    const WineserverStop stopAtTheEnd(prefix);

    // One wineserver for every run, as a Windows session has its system running already. The
    // start's own one goes first: a second one would not start beside it.
    std::system(("WINEPREFIX='" + prefix + "' wineserver -k 2>/dev/null").c_str());
    wineserver("-w");
    wineserver("-p");

    struct Figures {
        const char* name;
        std::vector<std::string> argv;
        std::string file;  // on the drive, removed after each run
        std::vector<double> seconds;
    };
    Figures figures[] = {
        {"window Create File", withWine({"wine", windowFill, windowFile, kGiB}), "window.bin", {}},
        {"fillforge-cli.exe",
         withWine({"wine", cli, "create", cliFile, "--size", kGiB, "-q"}),
         "cli.bin",
         {}},
        {"window start",
         withWine({"FILLFORGE_CLOSE_AFTER_MS=0", "wine", onDriveZ(app + "/fillforge.exe")}),
         "",
         {}},
        {"wine start only", withWine({"wine", cli, "--version"}), "", {}},
    };
    constexpr int kKinds = sizeof(figures) / sizeof(figures[0]);
    std::vector<double> clicks;  // the window's Create File click alone, as it measured it
    for (int round = 1; round <= kRounds; ++round) {
        std::printf("round %d:", round);
        for (int turn = 0; turn < kKinds; ++turn) {
            Figures& f = figures[(round - 1 + turn) % kKinds];
            double seconds = 0;
            if (&f == &figures[0]) {
                const double start = bench::now();
                clicks.push_back(clickSeconds(f.argv));
                seconds = bench::now() - start;
            } else {
                seconds = bench::runProgram(f.argv).seconds;
            }
            f.seconds.push_back(seconds);
            if (!f.file.empty()) {
                if (std::filesystem::file_size(drive.folder() + "/" + f.file) != 1ull << 30)
                    throw std::runtime_error(f.file + " is not 1 GiB");
                std::filesystem::remove(drive.folder() + "/" + f.file);
            }
            std::printf("  %s %.3f s", f.name, seconds);
            std::fflush(stdout);
        }
        std::printf("\n");
    }
    for (const Figures& f : figures)
        std::printf("%-20s median %.3f s\n", f.name, bench::median(f.seconds));
    const double windowSeconds = bench::median(figures[0].seconds);
    const double cliSeconds = bench::median(figures[1].seconds);
    const double windowStart = bench::median(figures[2].seconds);
    const double wineStart = bench::median(figures[3].seconds);
    const double click = bench::median(clicks);
    std::printf("%-20s median %.3f s\n", "window click alone", click);
    // A user starts the window once and then makes files: the click against the command line's
    // run less Wine's own start is the goal's ratio; the whole processes' is printed beside it.
    std::printf(
        "median ratio 1 GiB by the window's Create File / fillforge-cli.exe less Wine's start: "
        "%.3f (goal <= 1.1); the whole processes, the window's start and close included: %.3f\n",
        click / (cliSeconds - wineStart), windowSeconds / cliSeconds);
    std::printf(
        "the window's start under Wine: %.3f s (goal < 1 s), of which Wine's own start %.3f s\n",
        windowStart, wineStart);
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "bench_windows_window_vs_cli: %s\n", error.what());
    return 1;
}
