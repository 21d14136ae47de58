// Drives the real main window offscreen and prints:
//  - "Create File" of 1 GiB against dd with 1 KiB blocks, alternately, 3 rounds: the median time
//    ratio, and the resident memory during the runs against idle;
//  - the STOP latency, from the click to the command's return, over 20 stops;
//  - "Create File(s)" of 10,000 rows of 1 KiB with attribute A against
//    bench_c_write_loop --files, the least a C program needs for the same files, run as a
//    process, taking turns over 5 rounds:
//    the median time ratio (goal: at most 1.6), and the window's rate against a shell loop;
//  - filling a fresh 1 GiB ext4 image exactly (Disk Info's figure, then "Create File") against
//    dd with 1 KiB blocks writing as many bytes to an identical image, alternately, 3 rounds
//    (needs root to make the images; it says so and skips otherwise);
//  - "Create File" of 1 GiB against `fillforge-cli create` and against dd bs=1M, alternately,
//    3 rounds, on a tmpfs the benchmark mounts for itself (needs root; it says so and skips
//    otherwise): the median time ratios (goal: window at most 1.1 x the command line).
// Usage: bench_window [create|stop|batch|fill|cli]... (create, stop and batch when none is
// named). The files go to a fresh folder in $FILLFORGE_BENCH_DIR, or in /tmp without it.
#include <sys/resource.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/common/user_messages.h"
#include "core/run/drive_space.h"
#include "diskinfo/disk_probe.h"
#include "platform/program_path.h"
#include "platform/volumes.h"
#include "ui/int64_spin_box.h"
#include "ui/list_view_rows.h"
#include "ui/main_window.h"

namespace {

// Plenty of room, so the free-space check never refuses.
class RoomyDrive : public core::DriveSpace {
public:
    std::string driveOf(const std::string&) override { return "/"; }
    core::DriveRoom roomFor(const std::string&) override {
        return {"/", std::int64_t{1} << 50, {}};
    }
};

// Any message during a benchmark is a failure of the benchmark.
class FailingDialogs : public core::UserMessages {
public:
    core::MessageAnswer show(core::MessageType, core::MessageButtons,
                             const std::string& text) override {
        std::fprintf(stderr, "unexpected message: %s\n", text.c_str());
        std::exit(1);
    }
};

class WindowBench {
public:
    explicit WindowBench(const std::string& folder) : m_folder(folder) {
        gui::MainWindowServices services;
        services.dialogs = &m_dialogs;
        services.programPath = folder + "/fillforge";
        m_window = std::make_unique<gui::TForm1>(m_drive, services);
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            std::fprintf(stderr, "the window was not shown\n");
    }

    template <typename T>
    T* control(const char* name) {
        return m_window->findChild<T*>(QString::fromLatin1(name));
    }
    void click(const char* name) {
        QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton);
    }
    void prepareCreate(const std::string& path, qint64 amount, const char* unitButton) {
        control<QLineEdit>("FlatEdit2")->setText(QString::fromStdString(path));
        control<gui::Int64SpinBox>("FlatSpinEditInteger1")->setValue(amount);
        control<QRadioButton>(unitButton)->click();
    }
    gui::TForm1& window() { return *m_window; }
    // Seconds the window's Create File takes for 1 GiB at path; a file of another size ends the
    // benchmark, since its figure would mean nothing.
    double createOneGiB(const std::string& path) {
        prepareCreate(path, 1, "FlatRadioButton3");
        const double start = bench::now();
        click("JvXPButton5");
        const double seconds = bench::now() - start;
        if (std::filesystem::file_size(path) != (1u << 30)) {
            std::fprintf(stderr, "the window wrote %ju bytes\n",
                         static_cast<std::uintmax_t>(std::filesystem::file_size(path)));
            std::exit(1);
        }
        return seconds;
    }

private:
    std::string m_folder;
    RoomyDrive m_drive;
    FailingDialogs m_dialogs;
    std::unique_ptr<gui::TForm1> m_window;
};

void createAgainstDd(WindowBench& bench, const std::string& folder) {
    const std::string ours = folder + "/ours.bin";
    const std::string theirs = folder + "/dd.bin";
    QApplication::processEvents();
    const long idleKiB = bench::residentKiB();
    std::vector<double> ratios;
    for (int round = 1; round <= 3; ++round) {
        std::filesystem::remove(ours);
        std::filesystem::remove(theirs);
        const double ourSeconds = bench.createOneGiB(ours);
        const double ddSeconds = bench::timeShell("dd if=/dev/zero of='" + theirs +
                                                  "' bs=1024 count=1048576 status=none");
        ratios.push_back(ourSeconds / ddSeconds);
        std::printf("create round %d: window %.2f s, dd %.2f s, ratio %.3f\n", round, ourSeconds,
                    ddSeconds, ourSeconds / ddSeconds);
    }
    std::filesystem::remove(ours);
    std::filesystem::remove(theirs);
    std::printf("create 1 GiB: median ratio window/dd %.3f (goal <= 1.05)\n",
                bench::median(ratios));
    std::printf("memory: idle %ld KiB, peak %ld KiB, %ld KiB more (goal < 20 MiB more)\n", idleKiB,
                bench::peakResidentKiB(), bench::peakResidentKiB() - idleKiB);
}

void stopLatency(WindowBench& bench, const std::string& folder) {
    const std::string path = folder + "/stopped.bin";
    std::mt19937 random(7);
    std::uniform_int_distribution<int> delayMs(20, 200);
    std::vector<double> latencies;
    for (int stop = 0; stop < 20; ++stop) {
        bench.prepareCreate(path, 1, "FlatRadioButton3");
        double clickedAt = 0;
        // The click arrives through the event loop while the writer is pumping.
        QTimer::singleShot(delayMs(random), &bench.window(), [&] {
            clickedAt = bench::now();
            bench.click("JvXPButton3");
        });
        bench.click("JvXPButton5");
        const double returnedAt = bench::now();
        if (clickedAt == 0 || std::filesystem::file_size(path) % 1024 != 0) {
            std::fprintf(stderr, "the STOP click did not cut the file\n");
            std::exit(1);
        }
        latencies.push_back((returnedAt - clickedAt) * 1000);
    }
    std::filesystem::remove(path);
    std::sort(latencies.begin(), latencies.end());
    // With 20 samples the 99th percentile is the largest.
    std::printf(
        "STOP latency over 20 stops: median %.2f ms, 99th percentile %.2f ms (goal < 20 ms)\n",
        bench::median(latencies), latencies.back());
}

// The CPU time (user and system) this process has used so far.
double processCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto secondsOf = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
}

// Empties folder and makes it again, its removal written out, so that no round pays for the one
// before it.
void freshFolder(const std::string& folder) {
    std::filesystem::remove_all(folder);
    bench::runProgram({"sync"});
    std::filesystem::create_directory(folder);
}

// "Create File(s)" of kRows rows of 1 KiB with attribute A against bench_c_write_loop --files
// making the same files, both from the click or the start of the process to the last file closed,
// taking turns over five rounds after one round of each that is not counted (the window saves the
// changed list before its first run, as it would for a user who had just typed it). Every round
// starts with an empty folder on the same volume, made and written out beforehand.
void batchAgainstC(WindowBench& bench, const std::string& folder) {
    constexpr int kRows = 10000;
    constexpr int kRounds = 5;
    const std::string ours = folder + "/batch";
    const std::string theirs = folder + "/c-program";
    const std::string cProgram =
        (std::filesystem::path(platform::runningProgramPath().value()).parent_path() /
         "bench_c_write_loop")
            .string();
    std::vector<core::FileEntry> rows;
    for (int i = 0; i < kRows; ++i)
        rows.push_back({bench::numberedFile(ours, i), "1", "K", "A", true});
    bench.window().rows().setRows(rows);

    // Wall clock and CPU time (user and system) of one side's run.
    struct Run {
        double seconds = 0;
        double cpuSeconds = 0;
    };
    const auto runWindow = [&] {
        freshFolder(ours);
        const double cpuStart = processCpuSeconds();
        const double start = bench::now();
        bench.click("JvXPButton2");
        const Run run{bench::now() - start, processCpuSeconds() - cpuStart};
        if (std::filesystem::file_size(bench::numberedFile(ours, kRows - 1)) != 1024) {
            std::fprintf(stderr, "the batch did not make its files\n");
            std::exit(1);
        }
        return run;
    };
    const auto runC = [&] {
        freshFolder(theirs);
        const bench::ProgramRun run =
            bench::runProgram({cProgram, "--files", theirs, std::to_string(kRows)});
        return Run{run.seconds, run.cpuSeconds};
    };
    // FILLFORGE_GRAB_FOLDER keeps what the screen shows of the window during the round not
    // counted and after it.
    const char* grabFolder = std::getenv("FILLFORGE_GRAB_FOLDER");
    const auto grabScreen = [&](const char* name) {
        QGuiApplication::primaryScreen()
            ->grabWindow(bench.window().winId())
            .save(QString::fromLocal8Bit(grabFolder) + QLatin1Char('/') + QLatin1String(name));
    };
    if (grabFolder)
        QTimer::singleShot(300, &bench.window(), [&] { grabScreen("batch_running.png"); });
    runWindow();
    if (grabFolder) {
        QTest::qWait(100);  // the last frames drawn
        grabScreen("batch_done.png");
    }
    runC();
    std::vector<double> windowSeconds, cSeconds, windowCpu, cCpu;
    for (int round = 1; round <= kRounds; ++round) {
        Run window, c;
        if (round % 2) {
            window = runWindow();
            c = runC();
        } else {
            c = runC();
            window = runWindow();
        }
        windowSeconds.push_back(window.seconds);
        cSeconds.push_back(c.seconds);
        windowCpu.push_back(window.cpuSeconds);
        cCpu.push_back(c.cpuSeconds);
        std::printf(
            "batch round %d: window %.3f s (CPU %.3f s), C program %.3f s (CPU %.3f s), ratio "
            "%.2f\n",
            round, window.seconds, window.cpuSeconds, c.seconds, c.cpuSeconds,
            window.seconds / c.seconds);
    }
    std::filesystem::remove_all(ours);
    std::filesystem::remove_all(theirs);

    // The shell loop's rate, from fewer files: it starts two programs a file.
    constexpr int kShellFiles = 1000;
    const std::string shell = folder + "/shell";
    freshFolder(shell);
    const double shellSeconds =
        bench::timeShell("cd '" + shell + "' && for i in $(seq 1 " + std::to_string(kShellFiles) +
                         "); do head -c 1024 /dev/zero | tr '\\0' A > f$i; done");
    std::filesystem::remove_all(shell);
    const double windowMedian = bench::median(windowSeconds);
    const double cMedian = bench::median(cSeconds);
    std::printf(
        "window %.0f files/s, shell loop %.0f files/s (of %d files): %.1f times as fast "
        "(goal >= 20)\n",
        kRows / windowMedian, kShellFiles / shellSeconds, kShellFiles,
        kRows / windowMedian / (kShellFiles / shellSeconds));
    // On a busy machine the CPU times say more about the work of each side than the clock does.
    std::printf("CPU time of the batch: window median %.3f s, C program %.3f s, %.2f times\n",
                bench::median(windowCpu), bench::median(cCpu),
                bench::median(windowCpu) / bench::median(cCpu));
    std::printf(
        "batch of %d x 1 KiB, attribute A, in %s: window median %.3f s, C program %.3f s, "
        "ratio %.2f (goal <= 1.6)\n",
        kRows, std::filesystem::path(folder).parent_path().c_str(), windowMedian, cMedian,
        windowMedian / cMedian);
}

// A fresh 1 GiB ext4 image mounted at mountPoint; the same options give identical volumes.
void makeExt4Image(const std::string& image, const std::string& mountPoint) {
    std::filesystem::create_directories(mountPoint);
    bench::timeShell("rm -f '" + image + "' && truncate -s 1G '" + image +
                     "' && mkfs.ext4 -q -F -b 4096 -E lazy_itable_init=0,lazy_journal_init=0 '" +
                     image + "' && mount -o loop '" + image + "' '" + mountPoint + "'");
}

void fillAgainstDd(WindowBench& bench, const std::string& folder) {
    if (::geteuid() != 0) {
        std::printf("fill: skipped, making the ext4 images needs root\n");
        return;
    }
    diskinfo::DiskProbe probe(platform::systemVolumes());
    std::vector<double> ratios;
    for (int round = 1; round <= 3; ++round) {
        const std::string ours = folder + "/ours.mnt";
        const std::string theirs = folder + "/dd.mnt";
        makeExt4Image(folder + "/ours.img", ours);
        makeExt4Image(folder + "/dd.img", theirs);
        probe.SetDrive(ours);
        const std::int64_t figure = probe.FreeBytes();  // what Disk Info's Ok puts in the field
        bench.prepareCreate(ours + "/fill.bin", figure, "FlatRadioButton4");
        const double start = bench::now();
        bench.click("JvXPButton5");
        const double ourSeconds = bench::now() - start;
        const auto made = std::filesystem::file_size(ours + "/fill.bin");
        const double ddSeconds =
            bench::timeShell("dd if=/dev/zero of='" + theirs + "/fill.bin' bs=1024 count=" +
                             std::to_string(figure / 1024) + " status=none");
        bench::timeShell("umount '" + ours + "' '" + theirs + "'");
        if (static_cast<std::int64_t>(made) != figure) {
            std::fprintf(stderr, "the window wrote %ju of %jd bytes\n",
                         static_cast<std::uintmax_t>(made), static_cast<std::intmax_t>(figure));
            std::exit(1);
        }
        ratios.push_back(ourSeconds / ddSeconds);
        std::printf("fill round %d: %jd bytes, window %.2f s, dd %.2f s, ratio %.3f\n", round,
                    static_cast<std::intmax_t>(figure), ourSeconds, ddSeconds,
                    ourSeconds / ddSeconds);
    }
    std::printf("fill a 1 GiB ext4 exactly: median ratio window/dd bs=1024 %.3f (goal <= 1)\n",
                bench::median(ratios));
}

void createAgainstCli(WindowBench& bench) {
    if (::geteuid() != 0) {
        std::printf("cli: skipped, mounting its tmpfs needs root\n");
        return;
    }
    // Never on the machine's disk: 1 GiB at a time on a tmpfs of its own.
    const bench::ScratchTmpfs tmpfs("1200m");
    const std::string file = tmpfs.folder() + "/made.bin";
    const std::string cli = bench::fillforgeCli();
    std::vector<double> toCli, toDd;
    for (int round = 1; round <= 3; ++round) {
        const double ourSeconds = bench.createOneGiB(file);
        std::filesystem::remove(file);
        const double cliSeconds = bench::runProgram({cli, "create", file, "--size", "1G"}).seconds;
        std::filesystem::remove(file);
        const double ddSeconds =
            bench::timeShell("dd if=/dev/zero of='" + file + "' bs=1M count=1024 status=none");
        std::filesystem::remove(file);
        toCli.push_back(ourSeconds / cliSeconds);
        toDd.push_back(ourSeconds / ddSeconds);
        std::printf(
            "cli round %d: window %.3f s, fillforge-cli %.3f s, dd bs=1M %.3f s, ratios %.3f "
            "and %.3f\n",
            round, ourSeconds, cliSeconds, ddSeconds, toCli.back(), toDd.back());
    }
    std::printf(
        "create 1 GiB on tmpfs: median ratio window/fillforge-cli %.3f (goal <= 1.1), "
        "window/dd bs=1M %.3f\n",
        bench::median(toCli), bench::median(toDd));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::set<std::string> chosen(argv + 1, argv + argc);
    const auto wanted = [&](const char* name) { return chosen.empty() || chosen.count(name); };
    const bool fillWanted = chosen.count("fill") > 0;
    const bool cliWanted = chosen.count("cli") > 0;

    const std::string folder = bench::scratchFolder();
    {
        WindowBench bench(folder);
        if (wanted("create")) createAgainstDd(bench, folder);
        if (wanted("stop")) stopLatency(bench, folder);
        if (wanted("batch")) batchAgainstC(bench, folder);
        if (fillWanted) fillAgainstDd(bench, folder);
        if (cliWanted) createAgainstCli(bench);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
