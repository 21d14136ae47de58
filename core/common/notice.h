#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/common/user_messages.h"

namespace core {

// What a message of a creation command is about, for a front end that tells of it itself.
enum class NoticeKind {
    Other,             // about no file in particular
    FileExists,        // "File Allready Exist !!": Over Write File is off
    NoRoom,            // the file's drive has no room for it
    SizeUnusable,      // no file name or another system's path, or a size that is no number,
                       // out of range or past a limit
    NotAFile,          // a folder, device, FIFO or socket is there, or the path cannot be looked at
    CannotMake,        // the file could not be made, opened or reserved: nothing was written
    WriteFailed,       // writing or closing failed part way: the file holds what was written
    AttributesNotSet,  // the file is whole, but not (all) of its attributes were set
    UnusableFill,      // the fill character has no single-byte form
    SizeCut,           // a drive fill is made as large as its drive or this process allows
    RowsNotMade,       // the end of a batch: a row it did not make
    Stopped,           // STOP or a stop signal ended the run: the file it cut, or the row whose
                       // file it did not begin
    DriveNotFull,      // a drive fill is made, but its drive still has room: it took less
};

// A message as a command hands it over: the text a front end shows, and what it is about.
struct Notice {
    Notice() = default;
    Notice(NoticeKind what, MessageType box, std::string message, std::string file = {},
           int batchRow = -1)
        : kind(what), type(box), text(std::move(message)), path(std::move(file)), row(batchRow) {}

    NoticeKind kind = NoticeKind::Other;
    MessageType type = MessageType::Error;
    std::string text;
    std::string path;           // the file it is about; empty for none
    int row = -1;               // the batch's row, from 0; -1 outside a batch
    bool textNamesRow = false;  // the text begins with the row already ("Row 2 (path): ...")
    // About a row the batch would not make in any case (an unchecked one): nothing was refused.
    bool rowUnchecked = false;
    // After a failure that cut the file: what the file holds.
    std::optional<std::int64_t> bytesInFile;
};

// How a message names a batch's row: "Row 2 (path)", for the row of index 1.
std::string rowSubject(int index, const std::string& path);

// A notice's text as every front end shows it: led by "Row 2 (path): " when it is about a batch's
// row and does not name the row itself.
std::string textNamingRow(const Notice& notice);

}  // namespace core
