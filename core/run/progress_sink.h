#pragma once

#include <cstdint>

namespace core {

// What the writer reports to while it writes: the byte counter, the progress bar (in blocks, any
// 64-bit count; a window scales it to its bar) and the front end's moment to keep responsive (a
// window's event processing, the terminal's signals and output).
class ProgressSink {
public:
    virtual ~ProgressSink() = default;

    virtual void showCounter(std::int64_t bytesWritten) = 0;
    // After a run that ended early by an error or a full drive: what the file really holds,
    // which can differ from the last counter shown (buffered bytes that never reached it).
    virtual void showBytesInFile(std::int64_t bytes) { showCounter(bytes); }
    // Sets the bar's maximum; a position beyond it is cut to it.
    virtual void setProgressMaximum(std::int64_t blocks) = 0;
    virtual void stepProgress() = 0;   // position + 1
    virtual void resetProgress() = 0;  // position 0
    virtual void keepResponsive() = 0;
};

}  // namespace core
