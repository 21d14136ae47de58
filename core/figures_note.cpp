#include "core/figures_note.h"

#include <algorithm>
#include <utility>

namespace core {

FiguresNote::FiguresNote(MonotonicClock clock) : m_speed(clock), m_texts(kTextInterval, clock) {}

void FiguresNote::startRun(std::int64_t totalBytes) {
    m_speed.start(totalBytes);
    m_runShown = true;
    m_texts.done();  // the first text is due a while in, once there is a speed
}

void FiguresNote::endRun() {
    m_runShown = false;
    m_bytesAfterFile = nullptr;
}

void FiguresNote::followRunLeft(std::int64_t fileBytes, std::function<std::int64_t()> bytesAfter) {
    const bool firstFile = !m_bytesAfterFile;
    m_bytesAfterFile = std::move(bytesAfter);
    if (!m_bytesAfterFile) return;
    m_bytesAfter =
        firstFile ? m_bytesAfterFile() : std::max<std::int64_t>(0, m_bytesAfter - fileBytes);
    m_speed.startFile(fileBytes, m_bytesAfter);
}

std::optional<std::string> FiguresNote::textWhenDue() {
    if (!m_runShown) return std::nullopt;
    m_speed.sample();
    if (!m_texts.due()) return std::nullopt;
    m_texts.done();
    // Rows removed since the file began no longer count.
    if (m_bytesAfterFile) {
        m_bytesAfter = m_bytesAfterFile();
        m_speed.setBytesAfterFile(m_bytesAfter);
    }
    const std::string figures = speedAndTimeLeftText(m_speed);
    if (figures.empty()) return std::nullopt;
    // The whole run's share, not the bar's: in a batch the bar goes on from the previous file.
    return std::to_string(percentDone(m_speed)) + "%   " + figures;
}

}  // namespace core
