#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/run/file_report.h"
#include "core/run/progress_sink.h"
#include "platform/buffered_output_file.h"
#include "platform/file_system.h"
#include "platform/os_error.h"

namespace core {

// Characters per written block.
inline constexpr std::int64_t BlockSize = 1024;

// What the writer reads from its caller while it runs.
struct WriterInputs {
    // The fill field's first character now, U+0000 when the field is empty. Read when the block
    // text is built and again before the tail.
    std::function<char32_t()> fillCharacter;
    // The attribute bits, asked for once the writing has ended (after the last block, the tail
    // or a stop), while the file is still open.
    std::function<std::uint32_t()> attributes;
    // True once STOP was pressed; polled after every whole block.
    std::function<bool()> stopRequested;
};

// A file that is to fill its drive: the total handed to the writer is then the most it may hold
// (the drive's free bytes), and the file gets all of that the drive really takes, less keepBack
// (room to leave free). Its attributes are set before its first byte, while there is room for
// them, and set again at the end only where they changed meanwhile. Where space can be
// reserved, the reservation finds that size before the first block; a drive found full while
// writing (where nothing could be reserved, or another program took the space) ends the file as
// a stop does, without an error, once smaller writes down to one block no longer go in. A fill
// that gets no byte at all is refused as a file that does not fit, and leaves no file.
struct DriveFill {
    std::int64_t keepBack = 0;
    // The total is a size asked for (a file of the Disk Info figure) or a limit below the
    // drive's room (FAT's largest file, ulimit -f): the drive need not end full.
    bool mayLeaveRoom = false;
};

// How a run of the writer ended.
struct WriteResult {
    // Made or Stopped, Failed when error cut the file, Refused when nothing was written: error
    // or room says why.
    FileEnding ending = FileEnding::Refused;
    // The failure that ended the run early or kept the file from being closed (it is closed then
    // and keeps what was written), or that kept the target from being touched at all (a folder,
    // device, FIFO or socket there).
    platform::MaybeError error;
    // The file is complete (or cut by a stop) and closed, but its attributes could not be set.
    platform::MaybeError attributeError;
    // The file does not fit on its drive: the most bytes there is room for. Nothing of it is
    // left: the file made for the run is gone again, and a file it was to replace is kept when
    // that could be told before it went.
    std::optional<std::int64_t> room;
    // That room is what this user's disk quota leaves, not the drive.
    bool roomByQuota = false;
    // A drive fill whose drive is not full afterwards: the bytes still free. The file took less
    // room than its bytes (a compressed folder).
    std::optional<std::int64_t> freeAfterFill;
    // What the file holds at the end, also after a stop or an error (the counter then shows it).
    std::int64_t bytesInFile = 0;
    // The byte written last, and the attribute bits the file was given (0: none) and, of them,
    // those it kept (read back where attributeError came): for a file the writer wrote to.
    char fill = 0;
    std::uint32_t attributes = 0;
    std::uint32_t attributesKept = 0;
};

// Replaces the file at path by total bytes of the fill character in 1,024-byte blocks, reporting
// every block to sink, then sets its attributes and closes it. A link at path is replaced itself,
// never followed; anything else that is not a regular file is refused before it is touched.
// lastFill is the byte to keep using when the fill field holds no usable character at one of its
// reads. The file's space is reserved before the first block where the file system can do it, and
// what a cut run leaves reserved is given back. writeSize is how many bytes reach the OS per
// write: the window's one block, or more for the command line; blocks are still counted, stopped
// and reported one by one, so a stopped file holds exactly the blocks counted. fill, when given,
// makes the file fill its drive (see DriveFill). seen is what the caller found at path just
// before (its one look at the target); without it the writer looks itself. madeNew is what the
// caller's create of a new file at path for the run gave (FileSystem::createNew, nothing being
// there): the open, empty file is written as it is, with no look at path and no open of its
// own, and a failed create is the run's failure, as the writer's own create would be.
WriteResult WriteFilledFile(
    platform::FileSystem& files, const std::string& path, std::int64_t total, char lastFill,
    const WriterInputs& inputs, ProgressSink& sink,
    std::size_t writeSize = platform::BufferedOutputFile::kBufferSize,
    std::optional<DriveFill> fill = std::nullopt,
    std::optional<platform::Result<platform::EntryKind>> seen = std::nullopt,
    std::optional<platform::Result<platform::FileHandle>> madeNew = std::nullopt);

}  // namespace core
