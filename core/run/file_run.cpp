/*
 * Takes one file of a creation command from its checks to its report. The checks refuse a target
 * that is an existing file, a fill character with no byte, a size over the file limit, too little
 * room, or a kind that cannot be written. What passes goes to writeOneFile, which hands it to
 * WriteFilledFile and turns the WriteResult into a FileReport. TargetLook caches what is at the
 * path and can create the new file ahead of the writer, passing it on through takeMadeFile. Every
 * refusal goes through refuseFile, so the user is told and the front end's events get a matching
 * report. StopRequested is cleared before each file and again by finishRun.
 */
#include "core/run/file_run.h"

#include "core/run/creation_texts.h"
#include "core/run/filled_file_writer.h"
#include "platform/code_page.h"

namespace core {
// textNamesRow is set because stoppedText already names the row subject, or the path for Create
// File.
Notice stoppedNotice(const std::string& path, int row, std::optional<std::int64_t> bytesInFile,
                     std::int64_t total) {
    Notice stopped{NoticeKind::Stopped, MessageType::Information,
                   stoppedText(path, row, bytesInFile, total), path, row};
    stopped.textNamesRow = true;
    stopped.bytesInFile = bytesInFile;
    return stopped;
}

FileReport writeOneFile(CommandContext& context, TargetLook& target, int row, std::int64_t total,
                        char fill, const std::function<std::uint32_t()>& attributes,
                        std::optional<DriveFill> fillDrive) {
    const std::string& path = target.path();
    AppState& state = context.state;
    RunFrontEnd& frontEnd = context.frontEnd;

    // The stop flag is cleared before the run shows as running, so a stop left over from an
    // earlier file does not cut this one.
    frontEnd.showCounter(0);
    state.StopRequested = false;
    frontEnd.setRunning(true);

    // The writer calls these during the run rather than once. The fill character is read again
    // before the blocks and before the tail, and the stop flag is checked after each block.
    const WriterInputs inputs{
        [&frontEnd] { return frontEnd.fillCharacter(); },
        attributes,
        [&state] { return state.StopRequested; },
    };
    // A file already created by makeNew goes to the writer. The kind is then left out, because the
    // writer takes a made file to mean that nothing was there.
    const std::optional<platform::Result<platform::FileHandle>> made = target.takeMadeFile();
    const WriteResult result =
        WriteFilledFile(context.files, path, total, fill, inputs, frontEnd, context.writeSize,
                        fillDrive, made ? std::nullopt : std::optional(target.kind()), made);
    FileReport report;
    report.path = path;
    report.row = row;
    report.ending = result.ending;
    report.bytes = result.bytesInFile;
    report.fill = result.fill;
    report.attributesGiven = result.attributes;
    report.attributesKept = result.attributesKept;
    // Made and Stopped share this branch: both keep the attribute error as the report's error, and
    // either may carry a drive-not-full warning. Only Stopped also shows its stop notice at once.
    switch (result.ending) {
        case FileEnding::Made:
        case FileEnding::Stopped:
            report.error = result.attributeError;
            if (result.ending == FileEnding::Stopped)
                frontEnd.showStopped(stoppedNotice(path, row, result.bytesInFile, total));
            if (result.freeAfterFill)
                report.notice = Notice{
                    NoticeKind::DriveNotFull, MessageType::Warning,
                    driveNotFullText(path, result.bytesInFile, *result.freeAfterFill), path, row};
            break;
        case FileEnding::Refused:
            report.error = result.error;
            // A refusal with a room figure becomes a no-space warning. Without one, it is a system
            // refusal, so result.error must hold the error that is described.
            report.notice = result.room
                                ? Notice{NoticeKind::NoRoom, MessageType::Warning,
                                         noSpaceText(*result.room, result.roomByQuota), path, row}
                                : Notice{NoticeKind::CannotMake, MessageType::Error,
                                         result.error->describe(), path, row};
            break;
        case FileEnding::Failed:
            report.error = result.error;
            report.notice = Notice{NoticeKind::WriteFailed, MessageType::Error,
                                   result.error->describe(), path, row};
            // A failed file keeps what was written, so its notice carries that byte count too.
            report.notice->bytesInFile = result.bytesInFile;
            break;
    }
    return report;
}

// Only path, row, ending, error and notice are set. bytes, fill and the attribute bits stay 0,
// since a refused file was given nothing.
FileReport refusedReport(const Notice& refusal, platform::MaybeError error) {
    FileReport report;
    report.path = refusal.path;
    report.row = refusal.row;
    report.ending = FileEnding::Refused;
    report.error = std::move(error);
    report.notice = refusal;
    return report;
}

void reportFileEnd(CommandContext& context, const FileReport& report) {
    // Without an events listener, the report is dropped.
    if (context.events) context.events->fileEnded(report);
}

void refuseFile(CommandContext& context, const Notice& refusal, platform::MaybeError error) {
    context.messages.tell(refusal);
    reportFileEnd(context, refusedReport(refusal, std::move(error)));
}

void finishRun(CommandContext& context) {
    context.frontEnd.resetProgress();
    context.frontEnd.setRunning(false);
    context.state.StopRequested = false;
}

// A file created by makeNew and still held here is closed, then deleted, so a look dropped before
// writing leaves no empty file. A failed create holds no handle and is left alone. Failures of
// either step are ignored.
TargetLook::~TargetLook() {
    if (!m_made || !m_made->ok()) return;
    (void)m_files.closeFile(m_made->value(), m_path);
    (void)m_files.deleteFile(m_path);
}

// A second call returns true at once without creating again. A failed create other than Exists is
// kept in m_made and still answers true when the look found a replaceable kind. The writer then
// reports that error as the run's failure.
bool TargetLook::makeNew() {
    if (m_made) return true;
    platform::Result<platform::FileHandle> made = m_files.createNew(m_path);
    if (made.ok()) {
        m_kind = platform::EntryKind::Missing;  // what was there: nothing
    } else if (made.error().kind == platform::OsError::Kind::Exists || !kind().ok() ||
               !platform::isReplaceable(kind().value())) {
        // Something is there, or what stands in the way is told by the look, as before (a
        // Windows device name is refused by the create with its own error).
        return false;
    }
    m_made = std::move(made);
    return true;
}

const TargetKind& TargetLook::kind() {
    // The path is looked at once. Later calls get the cached result, including a failed look, and
    // makeNew may set it to Missing.
    if (!m_kind) m_kind = m_files.entryKind(m_path);
    return *m_kind;
}

bool TargetLook::fileOrLink() {
    const TargetKind& seen = kind();
    // A symbolic link counts as an existing file whatever it points to. A failed look counts as
    // neither.
    return seen.ok() && (seen.value() == platform::EntryKind::RegularFile ||
                         seen.value() == platform::EntryKind::SymbolicLink);
}

bool existingFileRefused(TargetLook& target, bool overwrite) {
    return !overwrite && target.fileOrLink();
}

bool refuseExistingFile(CommandContext& context, TargetLook& target, bool overwrite) {
    if (!existingFileRefused(target, overwrite)) return false;
    refuseFile(context,
               {NoticeKind::FileExists, MessageType::Error, kFileExistsText, target.path()});
    return true;
}

Notice unusableFillNotice(char32_t character, const std::string& path, int row) {
    return {NoticeKind::UnusableFill, MessageType::Warning, unusableFillText(character), path, row};
}

std::optional<char> fillByteOrWarn(CommandContext& context, const std::string& path) {
    const char32_t fillCharacter = context.frontEnd.fillCharacter();
    const std::optional<char> fill = platform::singleByteForm(fillCharacter);
    if (fill) return fill;
    const Notice warning = unusableFillNotice(fillCharacter, path);
    // With an empty path there is no file to report, so the warning is only told. With a path, the
    // file is refused and reported. Nothing is returned in both cases.
    if (path.empty())
        context.messages.tell(warning);
    else
        refuseFile(context, warning);
    return std::nullopt;
}

std::optional<std::int64_t> sizeWithinLimit(CommandContext& context, const std::string& path,
                                            std::int64_t total, bool fillDrive) {
    const std::optional<platform::FileSizeLimit> limit =
        context.files.fileSizeLimitFor(path, total);
    // The result is the size to write: total when no limit applies, or the limit's bytes for a
    // drive fill, told as information. Any other file over the limit is refused, and the result is
    // nothing.
    if (!limit) return total;
    const std::string why = fileSizeLimitText(*limit);
    if (fillDrive) {
        context.messages.tell({NoticeKind::SizeCut, MessageType::Information,
                               "\"" + path + "\": " + why + ": the file is made that size", path});
        return limit->bytes;
    }
    refuseFile(context, {NoticeKind::SizeUnusable, MessageType::Error,
                         "Cannot create \"" + path + "\": " + why, path});
    return std::nullopt;
}

// A drive whose free space is unmeasured refuses the file with the reason. A regular file at the
// target adds the room its deletion frees. For example, 1,000 bytes free plus a 4,000-byte file to
// replace gives 5,000, which refuses a plain 6,000-byte file. Zero room refuses even a drive fill.
// fillsDrive marks a plain file that would take exactly all the room.
TargetRoom roomForFile(CommandContext& context, const DriveRoom& room, TargetLook& target,
                       std::int64_t total, bool driveFill, int row) {
    const std::string& path = target.path();
    TargetRoom answer;
    if (!room.freeBytes) {
        answer.refusal = Notice{NoticeKind::CannotMake, MessageType::Error,
                                unmeasuredRoomText(path, room), path, row};
        return answer;
    }
    if (target.kind().ok() && target.kind().value() == platform::EntryKind::RegularFile)
        answer.replaced = context.files.spaceFreedByDeleting(path);
    answer.freeBytes = *room.freeBytes + answer.replaced;
    if (answer.freeBytes == 0 || (answer.freeBytes < total && !driveFill))
        answer.refusal = Notice{NoticeKind::NoRoom, MessageType::Warning,
                                noSpaceText(answer.freeBytes), path, row};
    answer.fillsDrive = !driveFill && total == answer.freeBytes;
    return answer;
}

// A failed look gives the look's own error, and a kind that cannot be replaced gives a not-a-file
// error. Any other kind gets whatever protectedTargetRefusal answers, which may be nothing.
platform::MaybeError unwritableTarget(TargetLook& target) {
    const TargetKind& kind = target.kind();
    if (!kind.ok()) return kind.error();
    if (!platform::isReplaceable(kind.value()))
        return platform::notAFileError(target.path(), kind.value());
    return platform::protectedTargetRefusal(target.path(), kind.value());
}

bool refuseUnwritableTarget(CommandContext& context, TargetLook& target) {
    const platform::MaybeError refusal = unwritableTarget(target);
    if (!refusal) return false;
    // The same error supplies the notice's text and the report's error.
    refuseFile(context,
               {NoticeKind::NotAFile, MessageType::Error, refusal->describe(), target.path()},
               refusal);
    return true;
}

}  // namespace core
