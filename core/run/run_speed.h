#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace core {

// Nanoseconds from a monotonic clock; tests give a fake one.
using MonotonicClock = std::function<std::int64_t()>;
std::int64_t steadyClockNanoseconds();

// The speed and time left of a run (one file, or every file of a batch), for both front ends.
// The counter is fed for every block, cheaply; the clock is read only when the front end
// samples, a few times a second.
class RunSpeed {
public:
    explicit RunSpeed(MonotonicClock clock = steadyClockNanoseconds);

    // A run of totalBytes in all begins now.
    void start(std::int64_t totalBytes);
    // The current file's byte counter. A counter that goes back means the next file of the run
    // began (each file counts from 0), so what the last one reached is kept as done.
    void update(std::int64_t fileBytes) {
        if (fileBytes < m_fileBytes) m_earlierFiles += m_fileBytes;
        m_fileBytes = fileBytes;
    }
    // The current file holds fileBytes after all (a run cut by an error): the same file, not
    // the next one.
    void correctFileBytes(std::int64_t fileBytes) { m_fileBytes = fileBytes; }
    // A file of a batch begins: fileBytes for it, and bytesAfter for the rows still to be made
    // after it. The run's size becomes what is done so far and these, so rows removed or refused
    // before they were reached no longer count.
    void startFile(std::int64_t fileBytes, std::int64_t bytesAfter);
    // The rows after the current file now stand for bytesAfter (some were removed meanwhile).
    void setBytesAfterFile(std::int64_t bytesAfter);
    // Time in which nothing is written because a box waits for the user: from pause() to the
    // matching resume() (they nest), the clock stands still for the speed, the time left and the
    // time taken.
    void pause();
    void resume();
    bool paused() const { return m_pauses > 0; }
    // Notes the time and the bytes done, at most every kSampleSpacing.
    void sample();

    std::int64_t bytesDone() const { return m_earlierFiles + m_fileBytes; }
    std::int64_t totalBytes() const { return m_totalBytes; }
    double secondsSinceStart() const;
    // Bytes a second over the last few seconds; nothing during the first second of a run.
    std::optional<double> bytesPerSecond() const;
    // What is left at that speed; nothing while there is no speed.
    std::optional<double> secondsLeft() const;
    // Bytes a second over the whole run so far (0 before any time has passed).
    double averageBytesPerSecond() const;

    static constexpr std::int64_t kSampleSpacing = 100'000'000;   // 0.1 s
    static constexpr std::int64_t kWindow = 3'000'000'000;        // speed over the last 3 s
    static constexpr std::int64_t kFirstFigures = 1'000'000'000;  // none before 1 s

private:
    struct Sample {
        std::int64_t time;
        std::int64_t bytes;
    };

    // The clock, standing still while paused.
    std::int64_t now() const { return m_pauses > 0 ? m_pausedAt : m_clock(); }

    MonotonicClock m_clock;
    std::int64_t m_startTime = 0;
    std::int64_t m_fileTotal = 0;  // the current file's size, when a batch told it
    int m_pauses = 0;
    std::int64_t m_pausedAt = 0;
    std::int64_t m_totalBytes = 0;
    std::int64_t m_earlierFiles = 0;
    std::int64_t m_fileBytes = 0;
    std::deque<Sample> m_samples;
};

// The whole run's share done, 0 to 100 (100 for a run of nothing).
int percentDone(const RunSpeed& speed);

// "12.3 MiB/s, 0:42 left"; empty while the run has no speed yet.
std::string speedAndTimeLeftText(const RunSpeed& speed);

// "42% 440401920 of 1073741824 bytes", then ", " and the speed and time left when known.
std::string progressText(const RunSpeed& speed);

// The end of a run: "1073741824 bytes in 1.23 s, 832.5 MiB/s".
std::string summaryText(const RunSpeed& speed);

// A duration as "m:ss", or "h:mm:ss" from an hour on; seconds are rounded up.
std::string durationText(double seconds);

}  // namespace core
