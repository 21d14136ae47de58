#pragma once

#include <cstddef>

#include "core/common/app_state.h"
#include "core/common/user_messages.h"
#include "core/run/drive_space.h"
#include "core/run/run_events.h"
#include "core/run/run_front_end.h"
#include "platform/buffered_output_file.h"
#include "platform/file_system.h"

namespace core {

// Bytes per write(2) where a front end hands the system large writes: whole 1,024-byte blocks,
// still counted, reported and stopped one by one.
inline constexpr std::size_t kLargeWriteSize = 1024 * 1024;

// Everything a creation command works with.
struct CommandContext {
    platform::FileSystem& files;
    DriveSpace& drive;
    UserMessages& messages;
    RunFrontEnd& frontEnd;
    AppState& state;
    // Bytes per write(2): one 1,024-byte block unless the front end asks for larger writes (both
    // the window and the command line hand the system kLargeWriteSize).
    std::size_t writeSize = platform::BufferedOutputFile::kBufferSize;
    // Told of every file started and made, when a front end wants to know (the window does not).
    RunEvents* events = nullptr;
};

}  // namespace core
