#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/command_context.h"
#include "core/filled_file_writer.h"
#include "core/message_dialog.h"
#include "platform/os_error.h"

namespace core {

// A message for the user that a command has not shown yet: its box type and text.
struct Notice {
    MessageType type = MessageType::Error;
    std::string text;
};

// How writing one file through the window ended.
struct FileRunOutcome {
    // False when an error or a refusal ended the run; the window is idle again, and problem says
    // what to tell the user.
    bool written = false;
    // Nothing was written: the file did not fit its drive, or it could not be made at all (its
    // folder is missing or cannot be written, its drive is read-only). A batch goes on with its
    // next row.
    bool refused = false;
    std::optional<Notice> problem;
    // The file was written, but its attributes could not be set: for the caller to report.
    platform::MaybeError attributeError;
    // What the file holds at the end.
    std::int64_t bytesInFile = 0;
    // The failure behind problem, when the system refused.
    platform::MaybeError error;
};

// Puts the window into its running state and writes one filled file.
// fillDrive makes it a file that fills its drive (see DriveFill).
FileRunOutcome writeOneFile(CommandContext& context, const std::string& path, std::int64_t total,
                            char fill, const std::function<std::uint32_t()>& attributes,
                            std::optional<DriveFill> fillDrive = std::nullopt);

// Back to idle after a run: progress 0, create buttons on, STOP off, StopRequested cleared.
void finishRun(CommandContext& context);

// True when a file or a link (dangling or not) is at path: what "Over Write File" protects.
bool fileOrLinkAt(platform::FileSystem& files, const std::string& path);

// True when overwrite is off and a file or a link is at path: "File Allready Exist !!", and the
// file must be left alone.
bool existingFileRefused(platform::FileSystem& files, const std::string& path, bool overwrite);

// Shows "File Allready Exist !!" when existingFileRefused; true then.
bool refuseExistingFile(CommandContext& context, const std::string& path, bool overwrite);

// The window's fill character as the byte it is written as; empty, after a warning naming the
// character, when the system code page has no single byte for it.
std::optional<char> fillByteOrWarn(CommandContext& context);

// Why the target cannot be written when something other than a file or a link is at path (a
// folder, a device, a FIFO, a socket) or path cannot be looked at; nothing when it can be. The
// target must then be left alone.
platform::MaybeError unwritableTarget(platform::FileSystem& files, const std::string& path);

// Shows unwritableTarget's reason when there is one; true then.
bool refuseUnwritableTarget(CommandContext& context, const std::string& path);

}  // namespace core
