#pragma once

#include <cstdint>
#include <functional>

#include "core/progress_sink.h"
#include "core/run_events.h"

namespace core {

// The window side of a creation command: its progress display, the fill field, and the buttons'
// running state (create buttons off and STOP on while a file is written).
class CreationWindow : public ProgressSink {
public:
    // The fill field's first character, U+0000 when it is empty.
    virtual char32_t fillCharacter() = 0;
    virtual void setRunning(bool running) = 0;
    // What a batch has left to write, told as each of its files begins: fileBytes for that file,
    // and bytesAfter, to be asked whenever the window shows its figures, for the rows after it
    // that are still to be made (rows removed meanwhile no longer count). An empty bytesAfter
    // ends the telling; the function must not be called after that.
    virtual void followRunLeft(std::int64_t /*fileBytes*/,
                               std::function<std::int64_t()> /*bytesAfter*/) {}
    // STOP (or a stop signal) ended the run: a notice of kind Stopped naming the file it cut and
    // the bytes it holds, or the batch's row whose file it did not begin. Told while the window
    // is still running, before the run returns; it holds nothing up (no box).
    virtual void showStopped(const Notice& /*stopped*/) {}
};

}  // namespace core
