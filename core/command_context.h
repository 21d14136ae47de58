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

// Everything a creation command works with.
struct CommandContext {
    platform::FileSystem& files;
    DriveSpace& drive;
    MessageDialog& dialogs;
    CreationWindow& window;
    AppState& state;
    // Bytes per write(2): the window keeps one 1,024-byte block per write; the command line may
    // hand the OS larger writes.
    std::size_t writeSize = platform::BufferedOutputFile::kBufferSize;
    // Told of every file started and made, when a front end wants to know (the window does not).
    RunEvents* events = nullptr;
};

}  // namespace core
