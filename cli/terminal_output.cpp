#include "cli/terminal_output.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "core/progress_line.h"
#include "core/run_speed.h"
#include "platform/terminal.h"

namespace cli {
namespace {

// The dialogs' texts break lines with a line feed and a carriage return.
std::string withPlainLineBreaks(const std::string& text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        plain += text[i];
        if (text[i] == '\n' && i + 1 < text.size() && text[i + 1] == '\r') ++i;
    }
    return plain;
}

// stdout is the process's: once it failed, every later result is lost too.
bool standardOutputFailed = false;

// The results not yet handed to stdout, and when the last block was (none yet: the first line
// goes out at once).
std::string waitingResults;
std::optional<std::int64_t> lastResultsSent;

// Says once why stdout took no more, in the system's words.
void reportOutputFailure(const std::string& why) {
    if (standardOutputFailed) return;
    standardOutputFailed = true;
    TerminalOutput({}).message("standard output: " + why);
}

// Hands the waiting results to stdout as one block.
void writeWaitingResults() {
    if (waitingResults.empty()) return;
    lastResultsSent = core::steadyClockNanoseconds();
    if (standardOutputFailed) {
        waitingResults.clear();
        return;
    }
    const bool taken = platform::writeText(platform::StandardStream::Output, waitingResults);
    waitingResults.clear();
    if (const std::optional<std::string> failure = platform::flushStandardOutput(!taken))
        reportOutputFailure(*failure);
}

}  // namespace

std::string printable(const std::string& text, bool keepLineFeeds) {
    std::string shown;
    int continuations = 0;  // the bytes still to come of a UTF-8 sequence begun
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        const bool continuation = byte >= 0x80 && byte <= 0xBF;
        if (continuation && continuations > 0) {
            --continuations;
            shown += c;
            continue;
        }
        continuations = 0;
        char escape[8];
        if ((byte < 0x20 && !(keepLineFeeds && c == '\n')) || byte == 0x7F ||
            (byte >= 0x80 && byte <= 0x9F)) {
            // C0, DEL, and a C1 byte on its own, which an 8-bit terminal takes as a control
            // (0x9B as CSI).
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            shown += escape;
        } else if (byte == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // U+0080..U+009F, the C1 controls in UTF-8: a UTF-8 terminal obeys them too.
            std::snprintf(escape, sizeof escape, "\\u%04X",
                          static_cast<unsigned char>(text[i + 1]));
            shown += escape;
            ++i;
        } else {
            if (byte >= 0xC2 && byte <= 0xDF)
                continuations = 1;
            else if (byte >= 0xE0 && byte <= 0xEF)
                continuations = 2;
            else if (byte >= 0xF0 && byte <= 0xF4)
                continuations = 3;
            shown += c;
        }
    }
    return shown;
}

std::string jsonForTerminal(const std::string& json) {
    // Strings hold C1 controls as UTF-8 (C2 80..C2 9F); nowhere else in JSON can those bytes be.
    std::string shown;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const auto next = i + 1 < json.size() ? static_cast<unsigned char>(json[i + 1]) : 0;
        if (static_cast<unsigned char>(json[i]) == 0xC2 && next >= 0x80 && next <= 0x9F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", next);
            shown += escape;
            ++i;
        } else {
            shown += json[i];
        }
    }
    return shown;
}

void TerminalOutput::drawProgress(const core::RunSpeed& speed) {
    if (!m_choice.progress) return;
    sendResults();
    if (m_choice.redraw) {
        // A line as wide as the terminal would wrap, and a wrapped line is not redrawn in place:
        // it stays one column short of the width the terminal has now.
        const std::optional<std::size_t> columns =
            platform::terminalColumns(platform::StandardStream::Error);
        const std::string text =
            columns ? core::progressTextWithin(speed, *columns - 1) : core::progressText(speed);
        redrawLine(text);
        m_lineShown = true;
    } else {
        std::fprintf(stderr, "%s\n", core::progressText(speed).c_str());
    }
    std::fflush(stderr);
}

void TerminalOutput::redrawLine(const std::string& text) {
    if (m_choice.erases) {
        std::fprintf(stderr, "\r%s\033[K", text.c_str());
        return;
    }
    // The progress text is ASCII: its bytes are its columns.
    const std::string blanks(m_shownLength > text.size() ? m_shownLength - text.size() : 0, ' ');
    std::fprintf(stderr, "\r%s%s", text.c_str(), blanks.c_str());
    if (!blanks.empty()) std::fprintf(stderr, "\r%s", text.c_str());
    m_shownLength = text.size();
}

void TerminalOutput::clearProgress() {
    if (!m_lineShown) return;
    if (m_choice.erases)
        std::fputs("\r\033[K", stderr);
    else
        redrawLine("");
    std::fflush(stderr);
    m_lineShown = false;
}

void TerminalOutput::message(const std::string& text, const std::vector<std::string>& names) {
    sendResults();
    clearProgress();
    // Each name is shown escaped where it appears; the rest is shown with its line breaks.
    std::string shown;
    std::size_t done = 0;
    while (done < text.size()) {
        std::size_t nameAt = std::string::npos;
        std::size_t nameLength = 0;
        for (const std::string& name : names) {
            const std::size_t at = name.empty() ? std::string::npos : text.find(name, done);
            if (at < nameAt ||
                (at == nameAt && at != std::string::npos && name.size() > nameLength)) {
                nameAt = at;
                nameLength = name.size();
            }
        }
        const std::size_t end = std::min(nameAt, text.size());
        shown += printable(withPlainLineBreaks(text.substr(done, end - done)), true);
        if (nameAt == std::string::npos) break;
        shown += printable(text.substr(nameAt, nameLength));
        done = nameAt + nameLength;
    }
    (void)platform::writeText(  // stderr has nowhere to say that it failed
        platform::StandardStream::Error, "fillforge-cli: " + shown + "\n");
    std::fflush(stderr);
}

void TerminalOutput::result(const std::string& line) { rawResult(printable(line)); }

void TerminalOutput::rawResult(const std::string& text) {
    if (standardOutputFailed) return;
    waitingResults += text;
    waitingResults += '\n';
    sendResultsWhenDue();
}

void TerminalOutput::sendResultsWhenDue() {
    if (waitingResults.empty() ||
        (lastResultsSent && core::steadyClockNanoseconds() - *lastResultsSent < kResultsInterval))
        return;
    sendResults();
}

void TerminalOutput::sendResults() {
    if (waitingResults.empty()) return;
    // The progress line is cleared before the results, as before any other text.
    clearProgress();
    writeWaitingResults();
}

bool TerminalOutput::outputFailed() const { return standardOutputFailed; }

int closeStandardOutput(int status) {
    writeWaitingResults();
    if (!standardOutputFailed) {
        if (const std::optional<std::string> failure = platform::closeStandardOutputStream())
            reportOutputFailure(*failure);
    }
    return standardOutputFailed && status == 0 ? 1 : status;
}

void TerminalOutput::summary(const core::RunSpeed& speed) {
    sendResults();
    clearProgress();
    if (!m_choice.summary) return;
    std::fprintf(stderr, "%s\n", core::summaryText(speed).c_str());
}

}  // namespace cli
