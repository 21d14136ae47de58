#include "cli/terminal_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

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
    const std::string text = core::progressText(speed);
    if (m_choice.redraw) {
        std::fprintf(stderr, "\r%s\033[K", text.c_str());
        m_lineShown = true;
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    std::fflush(stderr);
}

void TerminalOutput::clearProgress() {
    if (!m_lineShown) return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    m_lineShown = false;
}

void TerminalOutput::message(const std::string& text) {
    clearProgress();
    std::fprintf(stderr, "fillforge-cli: %s\n", printable(withPlainLineBreaks(text), true).c_str());
    std::fflush(stderr);
}

void TerminalOutput::result(const std::string& line) {
    clearProgress();
    if (m_outputFailed) return;
    std::fprintf(stdout, "%s\n", printable(line).c_str());
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int code = errno;
        m_outputFailed = true;
        message(std::string("standard output: ") + std::strerror(code));
    }
}

void TerminalOutput::summary(const core::RunSpeed& speed) {
    clearProgress();
    if (!m_choice.summary) return;
    std::fprintf(stderr, "%s\n", core::summaryText(speed).c_str());
}

}  // namespace cli
