#pragma once

#include <cstdint>

#include "core/progress_sink.h"

namespace core {

// The window side of a creation command: its progress display, the fill field, and the buttons'
// running state (create buttons off and STOP on while a file is written).
class CreationWindow : public ProgressSink {
public:
    // The fill field's first character, U+0000 when it is empty.
    virtual char32_t fillCharacter() = 0;
    virtual void setRunning(bool running) = 0;
};

}  // namespace core
