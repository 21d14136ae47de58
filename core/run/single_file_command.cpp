#include "core/run/single_file_command.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "core/common/path_text.h"
#include "core/run/creation_texts.h"
#include "core/run/file_run.h"

namespace core {

void runSingleFileCommand(CommandContext& context, const SingleFileRequest& request) {
    AppState& state = context.state;
    UserMessages& dialogs = context.messages;
    if (fileNamePart(request.targetText).empty()) return;

    // The room is measured before any check, so the drive's figures are current even when
    // refused; it is this target's drive's or none, never another drive's.
    const DriveRoom driveRoom = context.drive.roomFor(request.targetText);
    state.CurrentFileName = request.targetText;

    TargetLook target(context.files, state.CurrentFileName);
    if (refuseExistingFile(context, target, request.overwrite)) return;
    if (refuseUnwritableTarget(context, target)) return;

    std::optional<std::int64_t> total = totalBytes(request.amount, request.unit);
    const std::string& path = state.CurrentFileName;
    if (!total) {
        refuseFile(context, {NoticeKind::SizeUnusable, MessageType::Error,
                             sizeOutOfRangeText(request.amount, request.unit), path});
        return;
    }

    // Measured before an old file is deleted, whose own space counts as room: it is given back
    // when the file is replaced. A drive fill takes what fits instead, its old file's space too.
    const TargetRoom room =
        roomForFile(context, driveRoom, target, *total, request.fillDrive.has_value());
    if (room.refusal) {
        refuseFile(context, *room.refusal);
        return;
    }
    const std::int64_t replaced = room.replaced;
    // A file of all the room there is (the Disk Info figure) fills its drive: it is made as a
    // drive fill no larger than asked, so it takes the drive's last bytes with its attributes
    // on, where the figure could not tell what the attributes need (a tag in a block of its own
    // on ext4 with 128-byte inodes).
    std::optional<DriveFill> fillDrive = request.fillDrive;
    if (fillDrive)
        *total = std::min(*total, std::numeric_limits<std::int64_t>::max() - replaced) + replaced;
    else if (room.fillsDrive)
        fillDrive = DriveFill{0, true};

    const std::int64_t asked = *total;
    total = sizeWithinLimit(context, path, *total, request.fillDrive.has_value());
    if (!total) return;
    if (fillDrive && *total != asked) fillDrive->mayLeaveRoom = true;

    const std::optional<char> fill = fillByteOrWarn(context, path);
    if (!fill) return;

    const FileReport report =
        writeOneFile(context, target, -1, *total, *fill, request.attributes, fillDrive);
    // Idle before any message, so the front end is usable again behind it.
    finishRun(context);
    if (report.notice) dialogs.tell(*report.notice);
    const bool written = report.ending == FileEnding::Made || report.ending == FileEnding::Stopped;
    if (written && report.error)
        dialogs.tell(
            {NoticeKind::AttributesNotSet, MessageType::Warning, report.error->describe(), path});
    reportFileEnd(context, report);
}

}  // namespace core
