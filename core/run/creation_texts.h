#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/common/kept_texts.h"
#include "core/common/size_unit.h"
#include "core/run/drive_space.h"
#include "core/run/run_events.h"
#include "platform/file_system.h"
#include "platform/os_error.h"

namespace core {

// The messages of the creation commands; the one kept as it was spelt, kFileExistsText, is in
// kept_texts.h.

// "No space on disk for this file size", a line feed and a carriage return, and the maximum;
// byQuota says it is what the user's disk quota leaves, not the drive.
std::string noSpaceText(std::int64_t freeBytes, bool byQuota = false);

// Why a file at path cannot be measured against its drive: the drive of room cannot be found or
// entered, or its space cannot be read.
std::string unmeasuredRoomText(const std::string& path, const DriveRoom& room);

// A drive fill that left its drive with room: what the file holds and what is still free.
std::string driveNotFullText(const std::string& path, std::int64_t bytesInFile,
                             std::int64_t freeBytes);

// An amount whose size in bytes is negative or does not fit 64 bits.
std::string sizeOutOfRangeText(std::int64_t amount, SizeUnit unit);

// A list row's unit text that names no unit: a clause for "Row 2 (path): ...".
std::string unknownUnitText(const std::string& unitText);

// After "File Allready Exist !!" for an unchecked row: that the row (its subject, "Row 2
// (path)") is unchecked and would not have been made.
std::string uncheckedRowText(const std::string& rowSubject);

// Rows whose attribute letters hold characters other than A, R, H and S, which were ignored:
// each line "Row 2 (path): \"XZ\"" (the ignored characters).
std::string attributeLettersIgnoredText(const std::vector<std::string>& rowLines);

// Why a file larger than limit cannot be made: its drive is FAT, or this process may not make one
// that large. A clause for "Cannot create "path": ..." and "Row 2 (path): ...".
std::string fileSizeLimitText(const platform::FileSizeLimit& limit);

// A batch's row (index from 0) whose file's attributes could not be set, and why.
struct RowAttributeFailure {
    int row = -1;
    platform::OsError error;
};

// The files of a batch whose attributes could not be set, one line each naming its row, with the
// reason.
std::string attributesNotSetText(const std::vector<RowAttributeFailure>& failures);

// A list row whose path is written the way another system writes paths (a list saved there): a
// clause for "Row 2 (path): ...".
std::string otherSystemPathText();

// What a batch asks when a row is refused for a reason it refused an earlier row for.
std::string repeatQuestionText();

// The end of a batch that did not show every refused row, was stopped from such a box, or ended
// on a write error: how many rows were not made, and the row (from 1) where the batch was stopped
// or ended on the error (0 when it was not).
std::string rowsNotMadeText(std::size_t rows, int stoppedAtRow, int errorAtRow = 0);

// The end's line for a checked row a stopped batch never reached.
std::string notReachedText();

// The end's line for a checked row after the one whose write error ended the batch (its row
// from 1).
std::string notReachedAfterErrorText(int errorAtRow);

// What STOP (or a stop signal) left: the file at path (the batch's row, -1 for Create File) holds
// bytesInFile of its total bytes; with no bytesInFile, the batch stopped before it began that
// row's file.
std::string stoppedText(const std::string& path, int row, std::optional<std::int64_t> bytesInFile,
                        std::int64_t total);

// A Close during a run: the program ends when the run does, and STOP ends the run now.
std::string closeWaitsForRunText();

// A fill field that is empty (character U+0000) or holds a character with no one-byte form, and
// the characters that have one.
std::string unusableFillText(char32_t character);

}  // namespace core
