#include "cli/terminal_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "core/progress_line.h"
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

// Says once why stdout took no more, with the errno of the failed call.
void reportOutputFailure(int code) {
    if (standardOutputFailed) return;
    standardOutputFailed = true;
    TerminalOutput({}).message(std::string("standard output: ") + std::strerror(code));
}

}  // namespace

std::string printable(const std::string& text, bool keepLineFeeds) {
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && !(keepLineFeeds && c == '\n')) || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            shown += escape;
        } else {
            shown += c;
        }
    }
    return shown;
}

void TerminalOutput::drawProgress(const core::RunSpeed& speed) {
    if (!m_choice.progress) return;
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

void TerminalOutput::message(const std::string& text) {
    clearProgress();
    (void)platform::writeText(  // stderr has nowhere to say that it failed
        platform::StandardStream::Error,
        "fillforge-cli: " + printable(withPlainLineBreaks(text), true) + "\n");
    std::fflush(stderr);
}

void TerminalOutput::result(const std::string& line) { rawResult(printable(line)); }

void TerminalOutput::rawResult(const std::string& text) {
    clearProgress();
    if (standardOutputFailed) return;
    const bool taken = platform::writeText(platform::StandardStream::Output, text + "\n");
    if (std::fflush(stdout) != 0 || std::ferror(stdout) || !taken) reportOutputFailure(errno);
}

bool TerminalOutput::outputFailed() const { return standardOutputFailed; }

int closeStandardOutput(int status) {
    if (!standardOutputFailed && std::fclose(stdout) != 0) reportOutputFailure(errno);
    return standardOutputFailed && status == 0 ? 1 : status;
}

void TerminalOutput::summary(const core::RunSpeed& speed) {
    clearProgress();
    if (!m_choice.summary) return;
    std::fprintf(stderr, "%s\n", core::summaryText(speed).c_str());
}

}  // namespace cli
