/*
 * Builds the Disk Info memo's eight labelled lines, and the same lines as one string joined by
 * line feeds.
 */
#include "diskinfo/disk_figures_text.h"

namespace diskinfo {

std::vector<std::string> diskFiguresLines(const std::string& drive, const DiskFigures& figures) {
    // The labels are the program's own, blanks and spellings included.
    return {
        kDriveLinePrefix + drive,
        "Volum Name    " + figures.VolumeName,
        "Serail Number " + figures.SerialText,
        "",
        "Free Space    " + figures.FreeSpaceText + " MB",
        "Total Disk Space " + figures.TotalSpaceText + " MB",
        "",
        "Free Byte Space " + figures.FreeBytesText,
    };
}

std::string diskFiguresText(const std::string& drive, const DiskFigures& figures) {
    // The blank entries become empty lines, that is two line feeds in a row.
    const std::vector<std::string> lines = diskFiguresLines(drive, figures);
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A line feed goes only between lines, none before the first or after the last, so eight
        // lines give seven feeds.
        text += i == 0 ? "" : "\n";
        text += lines[i];
    }
    return text;
}

}  // namespace diskinfo
