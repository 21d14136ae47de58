#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/run/run_speed.h"

namespace cli {

// A text from outside (a path, a volume label) made safe to print: control characters, which a
// terminal would obey, are shown as \xNN (C0, DEL, a lone C1 byte) or \uNNNN (the C1 controls
// U+0080..U+009F in UTF-8). Line feeds are kept when keepLineFeeds is set.
std::string printable(const std::string& text, bool keepLineFeeds = false);

// JSON made by nlohmann::json (control characters below 0x20 already escaped) with the C1
// controls in its strings escaped as \u0080..\u009f too, so a terminal shows them as text.
std::string jsonForTerminal(const std::string& json);

// What the program writes to the terminal: results on stdout; messages, the progress line and
// the summary on stderr. The progress line is redrawn in place on a terminal and written as
// lines otherwise (--progress into a log); it is cleared before anything else is written.
class TerminalOutput {
public:
    // The longest a result line waits for its block: a reader sees it promptly, and a closed pipe
    // ends a batch within this time. A batch of small files then costs one write(2) per block
    // instead of one per file.
    static constexpr std::int64_t kResultsInterval = 50'000'000;  // nanoseconds
    struct Choice {
        bool progress = false;  // draw the progress line at all
        bool summary = true;    // the summary line at the end of a run
        bool redraw = false;    // stderr is a terminal: redraw the line in place
        // The terminal erases to the end of a line when told to; otherwise a redrawn line is
        // padded with blanks over what the last one showed (a console without virtual-terminal
        // processing would print the control sequence as it is).
        bool erases = true;
    };
    explicit TerminalOutput(Choice choice) : m_choice(choice) {}

    bool showsProgress() const { return m_choice.progress; }
    void drawProgress(const core::RunSpeed& speed);
    void clearProgress();
    // "fillforge-cli: " and text on stderr; a message's line breaks become plain new lines, other
    // control characters are escaped (printable). Each of names (the files the text is about)
    // that appears in text is shown escaped whole, its line feeds too, so that a name cannot
    // begin a line that looks like a message of its own.
    void message(const std::string& text, const std::vector<std::string>& names = {});
    // One line of results on stdout, control characters shown as \xNN. Results go out in
    // blocks: a line waits at most kResultsInterval after the last block went out, and every
    // message, progress line and summary sends what waits first, so that the two streams keep
    // their order on one terminal. When stdout cannot take a block (a closed pipe, a full disk),
    // that is said once on stderr and outputFailed() is true.
    void result(const std::string& line);
    // Results that are already safe to print (JSON, whose strings escape their control
    // characters), as they are, with a line feed after them.
    void rawResult(const std::string& text);
    // Sends the results that wait when kResultsInterval has passed since the last block; costs
    // nothing while none waits. For a run's pump, so that a long file keeps no line back.
    void sendResultsWhenDue();
    // Sends the results that wait now.
    void sendResults();
    bool outputFailed() const;
    void summary(const core::RunSpeed& speed);

private:
    // Writes text at the start of the progress line, erasing what the line showed before.
    void redrawLine(const std::string& text);

    Choice m_choice;
    bool m_lineShown = false;
    std::size_t m_shownLength = 0;  // the characters the line shows now, where blanks erase
};

// Sends the results that wait and closes stdout at the program's end, so that results lost there (a
// full disk, a failed close) are an error: said once on stderr unless a result already failed, and
// then an exit status of 0 becomes 1. Answers the exit status.
int closeStandardOutput(int status);

}  // namespace cli
