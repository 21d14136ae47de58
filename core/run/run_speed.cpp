/*
 * Tracks a run's bytes against time to give its speed, time left and percentage, and formats these
 * as text. start resets the whole run, and startFile moves each file's bytes into the
 * earlier-files sum and recomputes the total. sample keeps (time, bytes) points at least
 * kSampleSpacing apart, and bytesPerSecond measures from the oldest one it keeps. pause and resume
 * nest, and the last resume shifts every noted time so that paused time never counts.
 */
#include "core/run/run_speed.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace core {
namespace {

constexpr double kMiB = 1024.0 * 1024.0;

// snprintf cuts anything past 127 characters and always ends the text with a null, so the returned
// string is always valid.
std::string formatted(const char* format, auto... values) {
    char text[128];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

}  // namespace

std::int64_t steadyClockNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

RunSpeed::RunSpeed(MonotonicClock clock) : m_clock(std::move(clock)) {}

void RunSpeed::start(std::int64_t totalBytes) {
    m_pauses = 0;
    m_startTime = m_clock();
    m_totalBytes = totalBytes;
    m_earlierFiles = 0;
    m_fileBytes = 0;
    m_fileTotal = 0;
    // One sample at the start with 0 bytes, so the first speed is measured from the run's start.
    m_samples.assign(1, Sample{m_startTime, 0});
}

void RunSpeed::startFile(std::int64_t fileBytes, std::int64_t bytesAfter) {
    // The bytes the previous file reached (0 before the first file) join the earlier files' sum.
    m_earlierFiles += m_fileBytes;
    m_fileBytes = 0;
    m_fileTotal = fileBytes;
    setBytesAfterFile(bytesAfter);
}

void RunSpeed::setBytesAfterFile(std::int64_t bytesAfter) {
    // The current file counts at its planned size, or at what it holds once it has gone past that:
    // earlier 4,096, file total 2,048, written 3,000 and after 1,000 give 8,096.
    m_totalBytes = m_earlierFiles + std::max(m_fileTotal, m_fileBytes) + bytesAfter;
}

void RunSpeed::pause() {
    // Only the outermost pause notes the time; inner ones just raise the count.
    if (m_pauses++ == 0) m_pausedAt = m_clock();
}

void RunSpeed::resume() {
    // A resume with no pause does nothing, and only the resume matching the first pause shifts the
    // times.
    if (m_pauses == 0 || --m_pauses > 0) return;
    // The run goes on as if the pause had not been: every time noted moves past it.
    const std::int64_t pause = m_clock() - m_pausedAt;
    m_startTime += pause;
    for (Sample& noted : m_samples) noted.time += pause;
}

void RunSpeed::sample() {
    if (paused()) return;
    const std::int64_t at = now();
    // Samples closer than kSampleSpacing to the last one are skipped, which keeps the deque small.
    if (!m_samples.empty() && at - m_samples.back().time < kSampleSpacing) return;
    m_samples.push_back(Sample{at, bytesDone()});
    // Keep one sample at least a window old, so the speed always spans the whole window.
    while (m_samples.size() > 2 && at - m_samples[1].time >= kWindow) m_samples.pop_front();
}

double RunSpeed::secondsSinceStart() const {
    return static_cast<double>(now() - m_startTime) / 1e9;
}

std::optional<double> RunSpeed::bytesPerSecond() const {
    const std::int64_t at = now();
    // No figure is given until kFirstFigures has passed since the start, a start already moved
    // past any pauses.
    if (m_samples.empty() || at - m_startTime < kFirstFigures) return std::nullopt;
    const Sample& oldest = m_samples.front();
    // Prevents a division by a zero or negative time span.
    if (at <= oldest.time) return std::nullopt;
    return static_cast<double>(bytesDone() - oldest.bytes) * 1e9 /
           static_cast<double>(at - oldest.time);
}

std::optional<double> RunSpeed::secondsLeft() const {
    const std::optional<double> speed = bytesPerSecond();
    if (!speed || *speed <= 0) return std::nullopt;
    const std::int64_t left = m_totalBytes - bytesDone();
    // Bytes beyond the total give 0 seconds left rather than a negative time.
    return left > 0 ? static_cast<double>(left) / *speed : 0.0;
}

double RunSpeed::averageBytesPerSecond() const {
    const double seconds = secondsSinceStart();
    return seconds > 0 ? static_cast<double>(bytesDone()) / seconds : 0.0;
}

std::string speedAndTimeLeftText(const RunSpeed& speed) {
    const std::optional<double> perSecond = speed.bytesPerSecond();
    if (!perSecond) return {};
    const std::optional<double> left = speed.secondsLeft();
    std::string text = formatted("%.1f MiB/s", *perSecond / kMiB);
    if (left) text += ", " + durationText(*left) + " left";
    return text;
}

int percentDone(const RunSpeed& speed) {
    const std::int64_t total = speed.totalBytes();
    // A zero or negative total shows as finished.
    if (total <= 0) return 100;
    return static_cast<int>(std::clamp(
        static_cast<double>(speed.bytesDone()) * 100.0 / static_cast<double>(total), 0.0, 100.0));
}

std::string progressText(const RunSpeed& speed) {
    std::string text = formatted("%d%% %lld of %lld bytes", percentDone(speed),
                                 static_cast<long long>(speed.bytesDone()),
                                 static_cast<long long>(speed.totalBytes()));
    const std::string figures = speedAndTimeLeftText(speed);
    if (!figures.empty()) text += ", " + figures;
    return text;
}

std::string summaryText(const RunSpeed& speed) {
    return formatted("%lld bytes in %.2f s, %.1f MiB/s", static_cast<long long>(speed.bytesDone()),
                     speed.secondsSinceStart(), speed.averageBytesPerSecond() / kMiB);
}

std::string durationText(double seconds) {
    // Rounded up so that a run never shows 0:00 early: 0.2 s gives 0:01, and 3,725 s gives
    // 1:02:05.
    const long long whole = seconds > 0 ? static_cast<long long>(std::ceil(seconds)) : 0;
    const long long hours = whole / 3600, minutes = whole / 60 % 60, rest = whole % 60;
    if (hours > 0) return formatted("%lld:%02lld:%02lld", hours, minutes, rest);
    return formatted("%lld:%02lld", minutes, rest);
}

}  // namespace core
