#pragma once

#include <cstddef>

#include "core/app_state.h"
#include "core/creation_window.h"
#include "core/drive_space.h"
#include "core/message_dialog.h"
#include "core/run_events.h"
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
    MessageDialog& dialogs;
    CreationWindow& window;
    AppState& state;
    // Bytes per write(2): one 1,024-byte block unless the front end asks for larger writes (both
    // the window and the command line hand the system kLargeWriteSize).
    std::size_t writeSize = platform::BufferedOutputFile::kBufferSize;
    // Told of every file started and made, when a front end wants to know (the window does not).
    RunEvents* events = nullptr;
};

}  // namespace core
