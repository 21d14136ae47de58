// The verbs that show drives: info and drives.
#include <nlohmann/json.hpp>
#include <optional>

#include "cli/terminal_output.h"
#include "cli/verbs.h"
#include "diskinfo/disk_figures_text.h"
#include "diskinfo/disk_probe.h"
#include "platform/file_system.h"
#include "platform/volumes.h"
#include "platform/whole_file.h"

namespace cli {
namespace {

// Texts from the volume (labels, mount points) need not be UTF-8: JSON gets U+FFFD for bad bytes.
void printJson(TerminalOutput& output, const nlohmann::json& value) {
    output.rawResult(
        jsonForTerminal(value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace)));
}

// Why path names nothing to show the figures of, in the system's words as create says them;
// nothing when it is there. The path is in quotes: "Q:" would read "Q:: ..." without them.
std::optional<std::string> missingPathProblem(const std::string& path) {
    const platform::Result<platform::EntryKind> kind =
        platform::systemFileSystem().targetKind(path);
    if (!kind.ok()) return kind.error().describe();
    if (kind.value() != platform::EntryKind::Missing) return std::nullopt;
    const platform::Result<std::int64_t> size = platform::fileSizeAt(path);
    return "\"" + path + "\": " +
           (size.ok() ? platform::systemTextOf(platform::OsError::Kind::Missing)
                      : size.error().text);
}

// A figure text as a number for JSON, null when it holds none.
nlohmann::json numberOf(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return nullptr;
    return std::stoull(text);
}

std::string kindName(platform::DriveKind kind) {
    switch (kind) {
        case platform::DriveKind::Removable:
            return "removable";
        case platform::DriveKind::Fixed:
            return "fixed";
        case platform::DriveKind::Remote:
            return "remote";
        case platform::DriveKind::RamDisk:
            return "ramdisk";
        case platform::DriveKind::Unknown:
            break;
    }
    return "unknown";
}

}  // namespace

int runInfoVerb(const std::string& path, bool json) {
    TerminalOutput output({});
    // Said on stderr, and to a JSON reader as an object of its own on stdout.
    const auto refuse = [&](const std::string& problem, const std::string& name) {
        output.message(problem, {name});
        if (json) printJson(output, {{"path", path}, {"error", problem}});
        return 1;
    };
    if (const std::optional<std::string> problem = missingPathProblem(path))
        return refuse(*problem, path);
    diskinfo::DiskProbe probe(platform::systemVolumes());
    const std::string drive = probe.driveOf(path);
    if (!probe.ProbeDrive(drive)) {
        const std::string& subject = drive.empty() ? path : drive;
        return refuse(subject + ": the drive cannot be entered", subject);
    }
    probe.SetDrive(drive);
    const diskinfo::DiskFigures& figures = probe.figures();
    if (!json) {
        for (const std::string& line : diskinfo::diskFiguresLines(drive, figures))
            output.result(line);
        return 0;
    }
    printJson(output, {
                          {"drive", drive},
                          {"label", figures.VolumeName},
                          {"serial", figures.SerialText},
                          {"free_mib", numberOf(figures.FreeSpaceText)},
                          {"total_mib", numberOf(figures.TotalSpaceText)},
                          {"free_bytes", figures.FreeBytes},
                          {"file_system", figures.FileSystemName},
                      });
    return 0;
}

int runDrivesVerb(bool json) {
    TerminalOutput output({});
    platform::Volumes& volumes = platform::systemVolumes();
    nlohmann::json list = nlohmann::json::array();
    for (const platform::DriveEntry& entry : volumes.drives()) {
        const platform::Result<platform::VolumeInformation> information =
            volumes.volumeInformation(entry.drive);
        const std::string fileSystem = information.ok() ? information.value().fileSystemName : "";
        if (json)
            list.push_back({{"drive", entry.drive},
                            {"kind", kindName(entry.kind)},
                            {"file_system", fileSystem}});
        else
            output.rawResult(printable(entry.drive) + "\t" + kindName(entry.kind) + "\t" +
                             printable(fileSystem));
    }
    if (json) printJson(output, list);
    return 0;
}

}  // namespace cli
