/*
 * Takes one file of a creation command from its checks to its outcome. TargetLook caches what
 * stands at the path and may hold a file it made new. The check functions each tell a refusal
 * through context.dialogs or hand it back as a Notice. writeOneFile writes through WriteFilledFile
 * and sorts the result into written, refused or failed. finishRun then puts the window and the
 * stop flag back.
 */
#include "core/file_run.h"

#include "core/creation_texts.h"
#include "core/filled_file_writer.h"
#include "platform/code_page.h"

namespace core {
namespace {

// True for a failure before the file got any of its bytes: the target could not be looked at,
// made or opened, or its space not reserved. A write or close that failed is no such failure.
bool madeNothing(const platform::OsError& error) {
    // Any call other than write, close or fsync counts as failing before the first byte. That
    // failure becomes CannotMake, not WriteFailed with a byte count.
    return error.call != "write" && error.call != "close" && error.call != "fsync";
}

}  // namespace

Notice stoppedNotice(const std::string& path, int row, std::optional<std::int64_t> bytesInFile,
                     std::int64_t total) {
    Notice stopped{NoticeKind::Stopped, MessageType::Information,
                   stoppedText(path, row, bytesInFile, total), path, row};
    // Marked as naming its row already, so textNamingRow puts no "Row n (path): " before
    // stoppedText's text.
    stopped.textNamesRow = true;
    stopped.bytesInFile = bytesInFile;
    return stopped;
}

FileRunOutcome writeOneFile(CommandContext& context, TargetLook& target, int row,
                            std::int64_t total, char fill,
                            const std::function<std::uint32_t()>& attributes,
                            std::optional<DriveFill> fillDrive) {
    const std::string& path = target.path();
    AppState& state = context.state;
    CreationWindow& window = context.window;
    if (context.events) context.events->fileStarted(path, row);

    window.showCounter(0);
    // The flag is cleared before the window turns running, so a stop left over from an earlier run
    // cannot end this file at its first block.
    state.StopRequested = false;
    window.setRunning(true);

    // The writer reads the fill character, the attributes and the stop flag through these
    // callbacks when it asks, so STOP pressed mid-file is seen.
    const WriterInputs inputs{
        [&window] { return window.fillCharacter(); },
        attributes,
        [&state] { return state.StopRequested; },
    };
    // A file made by makeNew goes to the writer. Only when there is none does the writer get the
    // kind the look found.
    const std::optional<platform::Result<platform::FileHandle>> made = target.takeMadeFile();
    const WriteResult result =
        WriteFilledFile(context.files, path, total, fill, inputs, window, context.writeSize,
                        fillDrive, made ? std::nullopt : std::optional(target.kind()), made);
    FileRunOutcome outcome;
    outcome.bytesInFile = result.bytesInFile;
    // A stopped file still counts as written, with what it holds. It gets showStopped instead of
    // fileMade.
    if (!result.error && !result.room) {
        outcome.written = true;
        outcome.attributeError = result.attributeError;
        if (context.events && !state.StopRequested)
            context.events->fileMade(path, row, result.bytesInFile);
        if (state.StopRequested)
            window.showStopped(stoppedNotice(path, row, result.bytesInFile, total));
        // A drive fill that left free room is written but comes back with a DriveNotFull warning.
        if (result.freeAfterFill)
            outcome.problem = Notice{
                NoticeKind::DriveNotFull, MessageType::Warning,
                driveNotFullText(path, result.bytesInFile, *result.freeAfterFill), path, row};
        return outcome;
    }
    if (result.room) {
        outcome.refused = true;
        outcome.problem = Notice{NoticeKind::NoRoom, MessageType::Warning,
                                 noSpaceText(*result.room, result.roomByQuota), path, row};
        return outcome;
    }
    // An "open" failure is refused as CannotMake with no byte count. A "write" failure is
    // WriteFailed and records bytesInFile.
    outcome.refused = madeNothing(*result.error);
    outcome.error = result.error;
    outcome.problem = Notice{outcome.refused ? NoticeKind::CannotMake : NoticeKind::WriteFailed,
                             MessageType::Error, result.error->describe(), path, row};
    if (!outcome.refused) outcome.problem->bytesInFile = result.bytesInFile;
    return outcome;
}

// Progress is reset and the window set idle before the stop flag is cleared, so the next run
// starts clean.
void finishRun(CommandContext& context) {
    context.window.resetProgress();
    context.window.setRunning(false);
    context.state.StopRequested = false;
}

TargetLook::~TargetLook() {
    // A file that makeNew made and this look still holds is closed, then deleted, and both errors
    // are ignored. A failed or absent make leaves nothing to undo.
    if (!m_made || !m_made->ok()) return;
    (void)m_files.closeFile(m_made->value(), m_path);
    (void)m_files.deleteFile(m_path);
}

bool TargetLook::makeNew() {
    // Repeated calls reuse the first outcome.
    if (m_made) return true;
    platform::Result<platform::FileHandle> made = m_files.createNew(m_path);
    if (made.ok()) {
        // A successful create means nothing stood at the path, so the kind is set without a look.
        m_kind = platform::EntryKind::Missing;  // what was there: nothing
    } else if (made.error().kind == platform::OsError::Kind::Exists || !kind().ok() ||
               !platform::isReplaceable(kind().value())) {
        // Something is there, or what stands in the way is told by the look, as before (a
        // Windows device name is refused by the create with its own error).
        return false;
    }
    // A failed create is kept when the look succeeded and found a replaceable entry, so the writer
    // receives that failure and reports it.
    m_made = std::move(made);
    return true;
}

const TargetKind& TargetLook::kind() {
    // Looked up once and cached; makeNew's success sets it without a look.
    if (!m_kind) m_kind = m_files.entryKind(m_path);
    return *m_kind;
}

bool TargetLook::fileOrLink() {
    const TargetKind& seen = kind();
    // A symbolic link counts as a file here, so with Over Write File off it is refused too. A
    // failed look counts as neither.
    return seen.ok() && (seen.value() == platform::EntryKind::RegularFile ||
                         seen.value() == platform::EntryKind::SymbolicLink);
}

bool existingFileRefused(TargetLook& target, bool overwrite) {
    return !overwrite && target.fileOrLink();
}

bool refuseExistingFile(CommandContext& context, TargetLook& target, bool overwrite) {
    if (!existingFileRefused(target, overwrite)) return false;
    context.dialogs.tell(
        {NoticeKind::FileExists, MessageType::Error, kFileExistsText, target.path()});
    return true;
}

std::optional<char> fillByteOrWarn(CommandContext& context) {
    const char32_t fillCharacter = context.window.fillCharacter();
    // Without a single-byte form the warning is told and the empty optional returned.
    const std::optional<char> fill = platform::singleByteForm(fillCharacter);
    if (!fill) {
        context.dialogs.tell(
            {NoticeKind::UnusableFill, MessageType::Warning, unusableFillText(fillCharacter)});
    }
    return fill;
}

std::optional<std::int64_t> sizeWithinLimit(CommandContext& context, const std::string& path,
                                            std::int64_t total, bool fillDrive) {
    const std::optional<platform::FileSizeLimit> limit =
        context.files.fileSizeLimitFor(path, total);
    // With no limit for this path and size, total stands unchanged.
    if (!limit) return total;
    const std::string why = fileSizeLimitText(*limit);
    // A drive fill is cut to the limit with an Information notice; a plain size is refused. For 5
    // GiB on a FAT drive, a drive fill gets limit->bytes and a plain file gets nothing.
    if (fillDrive) {
        context.dialogs.tell({NoticeKind::SizeCut, MessageType::Information,
                              "\"" + path + "\": " + why + ": the file is made that size", path});
        return limit->bytes;
    }
    context.dialogs.tell({NoticeKind::SizeUnusable, MessageType::Error,
                          "Cannot create \"" + path + "\": " + why, path});
    return std::nullopt;
}

TargetRoom roomForFile(CommandContext& context, const DriveRoom& room, TargetLook& target,
                       std::int64_t total, bool driveFill, int row) {
    const std::string& path = target.path();
    TargetRoom answer;
    // Free space that could not be measured refuses the file as CannotMake.
    if (!room.freeBytes) {
        answer.refusal = Notice{NoticeKind::CannotMake, MessageType::Error,
                                unmeasuredRoomText(path, room), path, row};
        return answer;
    }
    // Only a regular file adds the space its deletion would free, since replacing it frees that
    // room.
    if (target.kind().ok() && target.kind().value() == platform::EntryKind::RegularFile)
        answer.replaced = context.files.spaceFreedByDeleting(path);
    answer.freeBytes = *room.freeBytes + answer.replaced;
    // Example: 100 free plus 20 replaced against total 150 gives 120 < 150, which is refused
    // unless driveFill. A drive fill with 0 free is refused too.
    if (answer.freeBytes == 0 || (answer.freeBytes < total && !driveFill))
        answer.refusal = Notice{NoticeKind::NoRoom, MessageType::Warning,
                                noSpaceText(answer.freeBytes), path, row};
    // True when a plain file takes exactly the free room, as total 120 with freeBytes 120.
    answer.fillsDrive = !driveFill && total == answer.freeBytes;
    return answer;
}

platform::MaybeError unwritableTarget(TargetLook& target) {
    const TargetKind& kind = target.kind();
    // A failed look is the refusal itself. A kind that is not replaceable gets notAFileError, and
    // any other kind is left to protectedTargetRefusal.
    if (!kind.ok()) return kind.error();
    if (!platform::isReplaceable(kind.value()))
        return platform::notAFileError(target.path(), kind.value());
    return platform::protectedTargetRefusal(target.path(), kind.value());
}

bool refuseUnwritableTarget(CommandContext& context, TargetLook& target) {
    const platform::MaybeError refusal = unwritableTarget(target);
    if (!refusal) return false;
    context.dialogs.tell(
        {NoticeKind::NotAFile, MessageType::Error, refusal->describe(), target.path()});
    return true;
}

}  // namespace core
