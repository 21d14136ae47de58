#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/run/run_events.h"
#include "platform/os_error.h"

namespace core {

// How a creation command's run of one file ended.
enum class FileEnding {
    Made,     // written whole and closed
    Stopped,  // cut by STOP or a stop signal: closed with the whole blocks written before it
    Refused,  // nothing was written: the file exists, its size or path is unusable, it does not
              // fit, or it could not be made, opened or reserved (no file of it is left)
    Failed,   // writing or closing failed part way: the file holds what was written
};

// One file's end, as a command hands it to its front end (RunEvents::fileEnded): every file a
// run handles gets one, made, cut, refused or failed alike. An unchecked batch row, which the
// batch would not make in any case, gets none.
struct FileReport {
    std::string path;
    int row = -1;  // the batch's row, from 0; -1 for Create File
    FileEnding ending = FileEnding::Refused;
    std::int64_t bytes = 0;  // what the file holds at the end
    // What the file was given: the byte it was written with (the last one, where the fill field
    // changed during the run) and the attribute bits it was to have (0: none). A refused file
    // was given nothing.
    char fill = 0;
    std::uint32_t attributesGiven = 0;
    // Of attributesGiven, the bits the file kept: all of them unless error says why not.
    std::uint32_t attributesKept = 0;
    // Refused by the system or Failed: the failure. Made or Stopped: why the file did not keep
    // all of attributesGiven.
    platform::MaybeError error;
    // What the user is told of this end: the refusal, the failure, or, for a drive fill, that
    // its drive still has room; none for a file made as asked or cut by STOP.
    std::optional<Notice> notice;

    // True for a file made whole, with its attributes, and as full a drive as it was to fill.
    bool madeAsAsked() const { return ending == FileEnding::Made && !error && !notice; }
};

}  // namespace core
