// Writes a 1 GiB file through WriteFilledFile with a sink that does what the main window's does
// (counter text, progress, event processing at most once a millisecond, display updates at most
// 60 a second) and, alternately in the same run, dd with 1 KiB blocks to the same folder.
// Prints the median time ratio ours/dd and the peak resident memory.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "bench/bench_support.h"
#include "core/run/filled_file_writer.h"
#include "core/run/progress_sink.h"
#include "platform/file_attributes.h"
#include "platform/file_system.h"

namespace {

// Mirrors the window's cheap reporting: values are kept for every block, text is made and
// "painted" only when a display frame is due, events are processed at most once a millisecond.
class WindowLikeSink : public core::ProgressSink {
public:
    WindowLikeSink() {
        m_pumpClock.start();
        m_frameClock.start();
    }
    void showCounter(std::int64_t bytes) override {
        m_counter = bytes;
        repaintWhenDue();
    }
    void setProgressMaximum(std::int64_t blocks) override { m_maximum = blocks; }
    void stepProgress() override {
        ++m_position;
        repaintWhenDue();
    }
    void resetProgress() override { m_position = 0; }
    void keepResponsive() override {
        if (m_pumpClock.nsecsElapsed() >= 1'000'000) {
            QCoreApplication::processEvents();
            m_pumpClock.restart();
        }
    }
    int frames() const { return m_frames; }

private:
    void repaintWhenDue() {
        if (m_frameClock.nsecsElapsed() < 16'000'000) return;
        m_text = QString::number(m_counter);
        m_scaled = m_maximum > 0 ? static_cast<int>(m_position * 10000 / m_maximum) : 0;
        ++m_frames;
        m_frameClock.restart();
    }

    QElapsedTimer m_pumpClock;
    QElapsedTimer m_frameClock;
    std::int64_t m_counter = 0;
    std::int64_t m_maximum = 0;
    std::int64_t m_position = 0;
    QString m_text;
    int m_scaled = 0;
    int m_frames = 0;
};

double writeOurs(const std::string& path, std::int64_t total) {
    WindowLikeSink sink;
    const core::WriterInputs inputs{[] { return U'A'; }, [] { return platform::kAttributeArchive; },
                                    [] { return false; }};
    const double start = bench::now();
    const platform::MaybeError error =
        core::WriteFilledFile(platform::systemFileSystem(), path, total, 'A', inputs, sink).error;
    const double seconds = bench::now() - start;
    if (error) {
        std::fprintf(stderr, "write failed: %s\n", error->describe().c_str());
        std::exit(1);
    }
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    constexpr std::int64_t kGiB = 1024LL * 1024 * 1024;
    const int rounds = 3;
    const std::string folder = bench::scratchFolder();
    const std::string ours = folder + "/ours.bin";
    const std::string theirs = folder + "/dd.bin";

    // Memory after a small file, to show it does not grow with the file's size.
    writeOurs(ours, 1024 * 1024);
    const long residentAfterSmall = bench::residentKiB();

    std::vector<double> ratios;
    for (int round = 1; round <= rounds; ++round) {
        std::filesystem::remove(ours);
        std::filesystem::remove(theirs);
        const double ourSeconds = writeOurs(ours, kGiB);
        const double ddSeconds = bench::timeShell("dd if=/dev/zero of='" + theirs +
                                                  "' bs=1024 count=1048576 status=none");
        ratios.push_back(ourSeconds / ddSeconds);
        std::printf("round %d: ours %.2f s, dd %.2f s, ratio %.3f\n", round, ourSeconds, ddSeconds,
                    ourSeconds / ddSeconds);
    }
    const long residentAfterLarge = bench::residentKiB();
    std::filesystem::remove_all(folder);

    std::printf("median ratio ours/dd: %.3f (goal <= 1.00)\n", bench::median(ratios));
    std::printf("resident memory: %ld KiB after 1 MiB, %ld KiB after 1 GiB; peak %ld KiB\n",
                residentAfterSmall, residentAfterLarge, bench::peakResidentKiB());
    return 0;
}
