#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "core/command_context.h"
#include "core/filled_file_writer.h"
#include "core/message_dialog.h"
#include "core/run_events.h"
#include "platform/os_error.h"

namespace core {

// How writing one file through the window ended.
struct FileRunOutcome {
    // False when an error or a refusal ended the run, and problem says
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

// What is at a command's target, looked at once, when first needed, for every check and the
// writer after them.
using TargetKind = platform::Result<platform::EntryKind>;
class TargetLook {
public:
    TargetLook(platform::FileSystem& files, std::string path)
        : m_files(files), m_path(std::move(path)) {}
    // A file made by makeNew and never written goes again.
    ~TargetLook();
    TargetLook(const TargetLook&) = delete;
    TargetLook& operator=(const TargetLook&) = delete;

    const std::string& path() const { return m_path; }
    // What is at the path (lstat), or why it could not be looked at.
    const TargetKind& kind();
    // True when a file or a link (dangling or not) is there: what "Over Write File" protects.
    bool fileOrLink();

    // Makes the target a new, empty file (FileSystem::createNew) when nothing is there: where a
    // look and then the create were two calls, the create alone answers whether something is
    // there. True when the create is done, for writeOneFile to write the file or to report the
    // create's failure as its own; false, with nothing touched, when something is at the path
    // (Exists), it cannot be looked at, or what is there is no file or link: kind() then tells
    // what, as before.
    bool makeNew();
    // What makeNew's create gave, handed over once.
    std::optional<platform::Result<platform::FileHandle>> takeMadeFile() {
        return std::exchange(m_made, {});
    }

private:
    platform::FileSystem& m_files;
    std::string m_path;
    std::optional<TargetKind> m_kind;
    std::optional<platform::Result<platform::FileHandle>> m_made;
};

// Puts the window into its running state and writes one filled file at the target, the batch's
// row (-1 for none). The caller puts the window back to idle (finishRun) and shows the outcome's
// problem. fillDrive makes it a file that fills its drive (see DriveFill).
FileRunOutcome writeOneFile(CommandContext& context, TargetLook& target, int row,
                            std::int64_t total, char fill,
                            const std::function<std::uint32_t()>& attributes,
                            std::optional<DriveFill> fillDrive = std::nullopt);

// What CreationWindow::showStopped is told: the file at path (the batch's row, -1 for none) holds
// bytesInFile of total bytes, or, with no bytesInFile, the batch stopped before that row's file.
Notice stoppedNotice(const std::string& path, int row, std::optional<std::int64_t> bytesInFile,
                     std::int64_t total);

// Back to idle after a run: progress 0, create buttons on, STOP off, StopRequested cleared.
void finishRun(CommandContext& context);

// True when overwrite is off and a file or a link is at the target: "File Allready Exist !!",
// and the file must be left alone.
bool existingFileRefused(TargetLook& target, bool overwrite);

// Shows "File Allready Exist !!" when existingFileRefused; true then. (Create File's; the batch
// tells its own.)
bool refuseExistingFile(CommandContext& context, TargetLook& target, bool overwrite);

// The window's fill character as the byte it is written as; empty, after a warning naming the
// character, when the system code page has no single byte for it.
std::optional<char> fillByteOrWarn(CommandContext& context);

// The size to write at path, within the limit of its drive and of this process (see
// FileSystem::fileSizeLimitFor): total when it is within; for a drive fill the limit, after a
// notice that the file is made that size; otherwise nothing, after the refusal, with nothing
// touched.
std::optional<std::int64_t> sizeWithinLimit(CommandContext& context, const std::string& path,
                                            std::int64_t total, bool fillDrive);

// The room for a file at a target, by the one rule of Create File and Create File(s).
struct TargetRoom {
    std::int64_t freeBytes = 0;     // the drive's room and what an old file there gives back
    std::int64_t replaced = 0;      // of which the old file's
    std::optional<Notice> refusal;  // no room, or the drive could not be measured
    // The file takes all the room there is: it is made as a drive fill, so that it takes the
    // drive's last bytes with its attributes on.
    bool fillsDrive = false;
};

// The room for a file of total bytes at the target, the batch's row (-1 for none), from the room
// of its own drive (DriveSpace::roomFor) and what a regular file there gives back when it is
// replaced, measured before it goes. Equal room is enough, none at all never is; a drive fill
// (driveFill) takes what there is. A drive that could not be measured refuses, naming it.
TargetRoom roomForFile(CommandContext& context, const DriveRoom& room, TargetLook& target,
                       std::int64_t total, bool driveFill, int row = -1);

// Why the target cannot be written when something other than a file or a link is there (a
// folder, a device, a FIFO, a socket), it cannot be looked at, it lies on a kernel pseudo file
// system, or it is a link of another user or in a system folder (protectedTargetRefusal);
// nothing when it can be. The target must then be left alone.
platform::MaybeError unwritableTarget(TargetLook& target);

// Shows unwritableTarget's reason when there is one; true then.
bool refuseUnwritableTarget(CommandContext& context, TargetLook& target);

}  // namespace core
