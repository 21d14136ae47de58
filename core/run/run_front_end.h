#pragma once

#include <cstdint>
#include <functional>

#include "core/run/progress_sink.h"
#include "core/run/run_events.h"

namespace core {

// The front end's side of a creation command, a window's or the terminal's: its progress display,
// the fill field, and the running state (a window's create buttons off and STOP on while a file is
// written).
class RunFrontEnd : public ProgressSink {
public:
    // The fill field's first character, U+0000 when it is empty.
    virtual char32_t fillCharacter() = 0;
    virtual void setRunning(bool running) = 0;
    // What a batch has left to write, told as each of its files begins: fileBytes for that file,
    // and bytesAfter, to be asked whenever the front end shows its figures, for the rows after it
    // that are still to be made (rows removed meanwhile no longer count). An empty bytesAfter
    // ends the telling; the function must not be called after that.
    virtual void followRunLeft(std::int64_t /*fileBytes*/,
                               std::function<std::int64_t()> /*bytesAfter*/) {}
    // STOP (or a stop signal) ended the run: a notice of kind Stopped naming the file it cut and
    // the bytes it holds, or the batch's row whose file it did not begin. Told while the front end
    // is still running, before the run returns; it holds nothing up (no box).
    virtual void showStopped(const Notice& /*stopped*/) {}
};

}  // namespace core
