#pragma once

#include "core/app_state.h"
#include "core/creation_window.h"
#include "core/drive_space.h"
#include "core/message_dialog.h"
#include "platform/file_system.h"

namespace core {

// Everything a creation command works with.
struct CommandContext {
    platform::FileSystem& files;
    DriveSpace& drive;
    MessageDialog& dialogs;
    CreationWindow& window;
    AppState& state;
};

}  // namespace core
