#include "core/single_file_command.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "core/creation_texts.h"
#include "core/file_run.h"
#include "core/path_text.h"

namespace core {

void runSingleFileCommand(CommandContext& context, const SingleFileRequest& request) {
    AppState& state = context.state;
    MessageDialog& dialogs = context.dialogs;
    if (fileNamePart(request.targetText).empty()) return;

    // The room is measured before any check, so the drive's figures are current even when
    // refused; it is this target's drive's or none, never another drive's.
    const DriveRoom room = context.drive.roomFor(request.targetText);
    state.CurrentFileName = request.targetText;

    TargetLook target(context.files, state.CurrentFileName);
    if (refuseExistingFile(context, target, request.overwrite)) return;
    if (refuseUnwritableTarget(context, target)) return;

    std::optional<std::int64_t> total = totalBytes(request.amount, request.unit);
    const std::string& path = state.CurrentFileName;
    if (!total) {
        dialogs.tell({NoticeKind::SizeUnusable, MessageType::Error,
                      sizeOutOfRangeText(request.amount, request.unit), path});
        return;
    }

    if (!room.freeBytes) {
        dialogs.tell(
            {NoticeKind::CannotMake, MessageType::Error, unmeasuredRoomText(path, room), path});
        return;
    }
    // Measured before an old file is deleted, whose own space counts as room: it is given back
    // when the file is replaced. Equal space is enough, none at all never is. A drive fill takes
    // what fits instead, its old file's space too.
    const std::int64_t replaced =
        target.kind().ok() && target.kind().value() == platform::EntryKind::RegularFile
            ? context.files.spaceFreedByDeleting(path)
            : 0;
    const std::int64_t freeBytes = *room.freeBytes + replaced;
    if (freeBytes == 0 || (freeBytes < *total && !request.fillDrive)) {
        dialogs.tell({NoticeKind::NoRoom, MessageType::Warning, noSpaceText(freeBytes), path});
        return;
    }
    // A file of all the room there is (the Disk Info figure) fills its drive: it is made as a
    // drive fill no larger than asked, so it takes the drive's last bytes with its attributes
    // on, where the figure could not tell what the attributes need (a tag in a block of its own
    // on ext4 with 128-byte inodes).
    std::optional<DriveFill> fillDrive = request.fillDrive;
    if (fillDrive)
        *total = std::min(*total, std::numeric_limits<std::int64_t>::max() - replaced) + replaced;
    else if (*total == freeBytes)
        fillDrive = DriveFill{0, true};

    const std::int64_t asked = *total;
    total = sizeWithinLimit(context, path, *total, request.fillDrive.has_value());
    if (!total) return;
    if (fillDrive && *total != asked) fillDrive->mayLeaveRoom = true;

    const std::optional<char> fill = fillByteOrWarn(context);
    if (!fill) return;

    const FileRunOutcome outcome =
        writeOneFile(context, target, -1, *total, *fill, request.attributes, fillDrive);
    // Idle before any message, so the window is usable again behind it.
    finishRun(context);
    if (outcome.problem) dialogs.tell(*outcome.problem);
    if (outcome.attributeError)
        dialogs.tell({NoticeKind::AttributesNotSet, MessageType::Warning,
                      outcome.attributeError->describe(), path});
}

}  // namespace core
