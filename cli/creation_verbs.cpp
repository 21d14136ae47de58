// The verbs that make files: create and batch.
#include <optional>
#include <string>

#include "cli/interrupts.h"
#include "cli/list_rows.h"
#include "cli/verbose_log.h"
#include "cli/verbs.h"
#include "core/common/path_text.h"
#include "core/list/checked_rows_size.h"
#include "core/list/list_file.h"
#include "core/list/list_location.h"
#include "core/list/list_session.h"
#include "core/run/batch_command.h"
#include "core/run/single_file_command.h"
#include "diskinfo/largest_new_file.h"
#include "platform/file_system.h"
#include "platform/path_parts.h"
#include "platform/program_path.h"
#include "platform/user_folders.h"

namespace cli {
namespace {

// The list the window would start with, read now: the window's program lives in the same folder
// as this one. Nothing when the system cannot say where this program is (never the current
// folder's list).
std::optional<core::StartList> windowList() {
    const platform::Result<std::string> running = platform::runningProgramPath();
    if (!running.ok()) {
        logVerbose("no window list: " + running.error().describe());
        return std::nullopt;
    }
    core::StartList list = core::openListSession(core::chooseListLocation(
        platform::systemFileSystem(), core::folderPart(running.value()) + "fillforge",
        platform::userConfigFolder("fillforge")));
    logVerbose("the window's list is " + list.session.readPath);
    return list;
}

// A list file named on the command line, read as it is.
core::StartList namedList(const std::string& path) {
    const core::LoadedList loaded = core::loadListFile(path);
    core::StartList list;
    list.session.readPath = path;
    list.rows = loaded.rows;
    list.notice = loaded.notice;
    list.noticePath = path;
    list.complete = loaded.notice.empty();
    return list;
}

// Why path cannot be read as a list file: nothing there, or what is there instead of a file
// (a folder, a device); nothing when it leads to a regular file.
std::optional<std::string> listFileProblem(const std::string& path) {
    const platform::Result<platform::EntryKind> kind =
        platform::systemFileSystem().targetKind(path);
    if (!kind.ok()) return kind.error().describe();
    if (kind.value() == platform::EntryKind::Missing) return path + ": no such list file";
    if (kind.value() != platform::EntryKind::RegularFile)
        return "\"" + path + "\" is " + platform::notAFileError(path, kind.value()).text +
               ", not a list file";
    return std::nullopt;
}

}  // namespace

int runCreateVerb(const CreateRequest& request) {
    TerminalRun run(request.report, request.fill);
    // The path in quotes: a path ending in a colon would read "T:\\up.bin:: ..." without them.
    if (const std::string reason = platform::unusableFileNameReason(request.path);
        !reason.empty()) {
        run.output().message("\"" + request.path + "\": " + reason, {request.path});
        return 1;
    }
    if (core::fileNamePart(request.path).empty()) {
        run.output().message("\"" + request.path + "\": no file name", {request.path});
        return 1;
    }

    core::SingleFileRequest single;
    single.targetText = request.path;
    single.amount = request.size.amount;
    single.unit = request.size.unit;
    single.overwrite = request.overwrite;
    const std::uint32_t bits = core::attributeBits(request.attributes);
    single.attributes = [bits] { return bits; };
    std::int64_t expected = core::totalBytes(single.amount, single.unit).value_or(0);
    if (request.size.free) {
        // The drive's free space, of which the file gets all the drive really takes: the Disk
        // Info figure is only what is expected.
        diskinfo::DiskProbe& probe = run.probe();
        // A drive that cannot be measured gives no figure: the command then says why.
        expected = probe.roomFor(request.path).freeBytes.value_or(0);
        const diskinfo::DriveFillFigures fill = diskinfo::driveFillOf(probe.figures());
        single.amount = fill.mostBytes;
        single.unit = core::SizeUnit::Bytes;
        single.fillDrive = core::DriveFill{fill.keepBack};
        logVerbose("free bytes of " + probe.figures().rootPath + ": " + std::to_string(expected) +
                   " expected, at most " + std::to_string(fill.mostBytes));
    }

    catchInterrupts();
    if (interrupted()) return run.finish();
    run.window().startRun(expected);
    core::runSingleFileCommand(run.context(), single);
    // Only a drive that took the bytes: a fill that left room free has said so instead.
    if (single.fillDrive && run.messages().wroteAFile() && !run.messages().driveLeftRoom())
        logVerbose("the drive took " + std::to_string(run.window().speed().bytesDone()) + " bytes");
    return run.finish();
}

int runBatchVerb(const BatchRequest& request) {
    TerminalRun run(request.report, request.fill);
    std::optional<core::StartList> list;
    if (request.listPath.empty()) {
        list = windowList();
        if (!list) {
            run.output().message(
                "The folder of this program could not be found, so neither can the "
                "window's list: name the list file");
            return 1;
        }
    } else {
        if (const std::optional<std::string> problem = listFileProblem(request.listPath)) {
            run.output().message(*problem, {request.listPath});
            return 1;
        }
        list = namedList(request.listPath);
    }
    const std::string& listPath = list->session.readPath;
    const std::size_t rowCount = list->rows.size();
    logVerbose(listPath + ": " + std::to_string(rowCount) + (rowCount == 1 ? " row" : " rows"));
    if (!list->notice.empty())
        run.output().message(list->noticePath + ": " + list->notice, {list->noticePath});
    if (list->rows.empty()) {
        if (request.listPath.empty() &&
            core::listFileContentAt(listPath).kind == core::ListFileContent::Kind::Missing)
            run.output().message("There is no list yet: the window's list would be " + listPath,
                                 {listPath});
        else
            run.output().message(listPath + ": the list has no rows", {listPath});
        return list->complete ? 0 : 1;
    }

    ListRows rows(list->rows);
    run.messages().printFilesMade();

    catchInterrupts();
    if (interrupted()) return run.finish();
    run.window().startRun(core::checkedRowsBytes(rows));
    const bool overwrite = request.overwrite;
    core::runBatchCommand(run.context(), rows, [overwrite] { return overwrite; });
    const int status = run.finish();
    return status == 0 && !list->complete ? 1 : status;
}

}  // namespace cli
