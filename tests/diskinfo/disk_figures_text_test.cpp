// The Disk Info memo's lines and the drive list's choice of current drive, without a window.
#include "diskinfo/disk_figures_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diskinfo/disk_figures.h"
#include "diskinfo/drive_choice.h"
#include "platform/volumes.h"

namespace {

using diskinfo::DiskFigures;

// Sets only the five text fields the memo prints; rootPath, the serial number and the raw space
// figures keep their defaults.
DiskFigures figuresOf(const char* volume, const char* serial, const char* freeMiB,
                      const char* totalMiB, const char* freeBytes) {
    DiskFigures figures;
    figures.VolumeName = volume;
    figures.SerialText = serial;
    figures.FreeSpaceText = freeMiB;
    figures.TotalSpaceText = totalMiB;
    figures.FreeBytesText = freeBytes;
    return figures;
}

// The expected lines pin the labels, their padding and the " MB" suffixes exactly as written,
// including the blank third and seventh lines.
TEST(DiskFiguresText, EightLinesWithTheLabelsCharacterForCharacter) {
    const struct {
        const char* name;
        std::string drive;
        DiskFigures figures;
        std::vector<std::string> lines;
    } cases[] = {
        {"labelled volume",
         "/media/stick",
         figuresOf("BACKUP", "1A2B3C4D", "7420", "15258", "7781605376"),
         {"Drive         /media/stick", "Volum Name    BACKUP", "Serail Number 1A2B3C4D", "",
          "Free Space    7420 MB", "Total Disk Space 15258 MB", "", "Free Byte Space 7781605376"}},
        // Nothing probed yet, or a drive whose queries failed: the labels stand alone, the MB
        // units stay.
        {"empty figures",
         "",
         DiskFigures{},
         {"Drive         ", "Volum Name    ", "Serail Number ", "", "Free Space     MB",
          "Total Disk Space  MB", "", "Free Byte Space "}},
        // The drive shown is the list's, even when the figures are another drive's; the figures'
        // own drive is not looked at.
        {"drive other than the figures'",
         "/mnt/empty reader",
         [] {
             // rootPath is set to "/" while the drive passed is "/mnt/empty reader", so a memo
             // that read the figures' own drive would fail this row.
             DiskFigures figures = figuresOf("", "00000000", "0", "1", "0");
             figures.rootPath = "/";
             return figures;
         }(),
         {"Drive         /mnt/empty reader", "Volum Name    ", "Serail Number 00000000", "",
          "Free Space    0 MB", "Total Disk Space 1 MB", "", "Free Byte Space 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(diskinfo::diskFiguresLines(c.drive, c.figures), c.lines);

        // The whole text must be the eight lines joined by single newlines, with no newline after
        // the last.
        std::string joined;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            joined += (i == 0 ? "" : "\n") + c.lines[i];
        }
        EXPECT_EQ(diskinfo::diskFiguresText(c.drive, c.figures), joined);
    }
}

// driveToShow first keeps the previously shown drive if it is still listed. Failing that, it takes
// the current folder's drive if that is listed, and failing that, the first entry. An empty list
// gives an empty string.
TEST(DriveToShow, KeepsTheDriveThenTheCurrentFoldersThenTheFirst) {
    using platform::DriveKind;
    // Entries are root path, display text and kind; the choice is matched on the root path alone.
    const std::vector<platform::DriveEntry> drives = {
        {"/", "/ (ext4)", DriveKind::Fixed},
        {"/home", "/home (ext4)", DriveKind::Fixed},
        {"/media/stick", "STICK (/media/stick)", DriveKind::Removable},
    };
    const struct {
        const char* name;
        std::vector<platform::DriveEntry> drives;
        // An empty previous stands for the first load, when no drive has been shown yet.
        std::string previous, currentFolderDrive, shown;
    } cases[] = {
        {"load: the current folder's drive", drives, "", "/home", "/home"},
        {"load: the current folder's drive not listed", drives, "", "/run/user/0", "/"},
        {"load: no current folder drive", drives, "", "", "/"},
        {"rebuild: the drive stays", drives, "/media/stick", "/home", "/media/stick"},
        {"rebuild: the drive has gone", drives, "/media/gone", "/home", "/home"},
        {"rebuild: the drive and the current folder's have gone", drives, "/media/gone",
         "/media/gone", "/"},
        {"nothing listed", {}, "/home", "/home", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(diskinfo::driveToShow(c.drives, c.previous, c.currentFolderDrive), c.shown);
    }
}

}  // namespace
