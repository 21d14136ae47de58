// The verbs that show drives: info and drives.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

#include "cli/terminal_output.h"
#include "cli/verbs.h"
#include "diskinfo/disk_figures_text.h"
#include "diskinfo/disk_probe.h"
#include "platform/volumes.h"

namespace cli {
namespace {

// Texts from the volume (labels, mount points) need not be UTF-8: JSON gets U+FFFD for bad bytes.
void printJson(const nlohmann::json& value) {
    const std::string text = value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    std::printf("%s\n", text.c_str());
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
    diskinfo::DiskProbe probe(platform::systemVolumes());
    const std::string drive = probe.driveOf(path);
    if (!probe.ProbeDrive(drive)) {
        TerminalOutput({}).message(drive + ": the drive cannot be entered");
        return 1;
    }
    probe.SetDrive(drive);
    const diskinfo::DiskFigures& figures = probe.figures();
    if (!json) {
        for (const std::string& line : diskinfo::diskFiguresLines(drive, figures))
            std::printf("%s\n", printable(line).c_str());
        return 0;
    }
    printJson({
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
            std::printf("%s\t%s\t%s\n", printable(entry.drive).c_str(),
                        kindName(entry.kind).c_str(), printable(fileSystem).c_str());
    }
    if (json) printJson(list);
    return 0;
}

}  // namespace cli
