#include "core/filled_file_writer.h"

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/buffered_output_file.h"
#include "platform/code_page.h"
#include "platform/file_attributes.h"

namespace core {
namespace {

// The fill byte for the field's current character, or the last one used when it has none.
char currentFill(const WriterInputs& inputs, char lastFill) {
    return platform::singleByteForm(inputs.fillCharacter()).value_or(lastFill);
}

WriteResult failedWith(platform::OsError error) {
    WriteResult result;
    result.error = std::move(error);
    return result;
}

// Closes a file whose run already ended with an error of its own, which is what is reported.
void closeAfterError(platform::BufferedOutputFile& output) { (void)output.close(); }

// A file that does not fit its drive: closed and gone again, with the room there is.
WriteResult refusedWithRoom(platform::FileSystem& files, platform::BufferedOutputFile& output,
                            const std::string& path, std::int64_t room) {
    closeAfterError(output);
    (void)files.deleteFile(path);
    WriteResult refused;
    refused.room = room;
    return refused;
}

// Step one of a run: what is at path goes, so that a new regular file can be made there. Only
// where the system cannot remove a read-only file (Windows) are its attributes reset first;
// elsewhere nothing but the removal is done to it, so that a hard link at path never makes
// another name of the same file writable or tagged. A link is deleted itself. True when nothing
// is at path afterwards.
bool clearTarget(platform::FileSystem& files, const std::string& path, platform::EntryKind kind) {
    if (kind == platform::EntryKind::Missing) return true;
    // Not tested: the deletion says whether the file could go.
    if (kind == platform::EntryKind::RegularFile && platform::removalNeedsWritableFile())
        (void)files.setAttributes(path, platform::kAttributeNormal);
    return !files.deleteFile(path).has_value();
}

// Opens the run's new file at path, where kind was found: made anew with one call once what was
// there is gone. A failed deletion is not fatal: the file still there is rewritten in place
// (truncated), where the file layer allows it. Something that appeared at path since it was
// looked at or removed is refused untouched: it may be a name another user put there for
// another file.
platform::MaybeError openTarget(platform::FileSystem& files, platform::BufferedOutputFile& output,
                                const std::string& path, platform::EntryKind kind) {
    if (!clearTarget(files, path, kind)) return output.open(path);
    platform::MaybeError created = output.create(path);
    if (created && created->code == EEXIST) {
        const platform::Result<platform::EntryKind> now = files.entryKind(path);
        if (now.ok() && !platform::isReplaceable(now.value()))
            return platform::notAFileError(path, now.value());
        created->text = "something was put at its name while it was being replaced";
    }
    return created;
}

}  // namespace

WriteResult WriteFilledFile(platform::FileSystem& files, const std::string& path,
                            std::int64_t total, char lastFill, const WriterInputs& inputs,
                            ProgressSink& sink, std::size_t writeSize,
                            std::optional<DriveFill> driveFill,
                            std::optional<platform::Result<platform::EntryKind>> seen) {
    const platform::Result<platform::EntryKind> kind = seen ? *seen : files.entryKind(path);
    if (!kind.ok()) return failedWith(kind.error());
    if (!platform::isReplaceable(kind.value()))
        return failedWith(platform::notAFileError(path, kind.value()));

    // A buffer no larger than the file: a batch of small files need not fill a large one each.
    platform::BufferedOutputFile output(
        files, static_cast<std::size_t>(
                   std::clamp<std::int64_t>(total, 1, static_cast<std::int64_t>(writeSize))));
    if (platform::MaybeError error = openTarget(files, output, path, kind.value()))
        return failedWith(*error);

    // A run that cannot fit is refused now, not after writing nearly all of it. A drive fill
    // instead takes the size that fits, or, where nothing can be reserved, writes until the
    // drive is full. A file of one write is not reserved: that write itself tells whether it
    // fits, and a full drive then refuses it just the same (one call less per small file).
    const bool reserved =
        total > 0 && (total > static_cast<std::int64_t>(writeSize) || driveFill.has_value());
    bool untilFull = false;
    if (reserved) {
        const platform::Result<platform::SpaceReservation> found = output.reserve(total);
        if (!found.ok()) {
            closeAfterError(output);
            return failedWith(found.error());
        }
        const platform::SpaceReservation& space = found.value();
        if (driveFill && !space.known) {
            untilFull = true;
        } else if (driveFill) {
            const std::int64_t fits =
                std::max<std::int64_t>(0, std::min(total, space.room) - driveFill->keepBack);
            if (fits < total) {
                total = fits;
                if (total > 0) {
                    if (const auto kept = output.reserve(total); !kept.ok()) {
                        closeAfterError(output);
                        return failedWith(kept.error());
                    }
                }
            }
        } else if (!space.known) {
            // Nothing could be reserved (Wine, ext2, ntfs-3g): the free count says whether the
            // file fits, as Create File's check does, so that one too large is refused now
            // instead of writing its drive full and failing there.
            const platform::Result<std::int64_t> free = output.volumeFreeBytes();
            const platform::Result<std::int64_t> took = output.openFileSize();
            const std::int64_t room =
                free.ok() ? free.value() + (took.ok() ? took.value() : 0) : total;
            if (room < total) return refusedWithRoom(files, output, path, room);
        } else if (space.room < total) {
            return refusedWithRoom(files, output, path, space.room);
        }
    }
    const std::int64_t blocks = total / BlockSize;
    const std::int64_t tail = total % BlockSize;

    std::int64_t counter = 0;
    // A cut run gives back the space reserved past what it wrote. A failure there is not
    // reported: the file holds what it should, it only keeps the rest reserved.
    const auto releaseAndClose = [&output] {
        (void)output.releaseReservation();
        closeAfterError(output);
    };
    // An error ends the run with the file closed; the counter then shows what the file holds. A
    // file that was not reserved and finds its drive full is refused as a reservation would
    // have refused it: the room is what it took and what is still free, and it goes again.
    const auto failed = [&](platform::OsError error) {
        if (!reserved && error.isDiskFull()) {
            const platform::Result<std::int64_t> took = output.openFileSize();
            const platform::Result<std::int64_t> free = output.volumeFreeBytes();
            if (counter != 0) sink.showBytesInFile(0);
            return refusedWithRoom(files, output, path,
                                   (took.ok() ? took.value() : 0) + (free.ok() ? free.value() : 0));
        }
        const platform::Result<std::int64_t> size = output.openFileSize();
        releaseAndClose();
        WriteResult result = failedWith(std::move(error));
        result.bytesInFile = size.ok() ? size.value() : output.bytesWritten();
        if (result.bytesInFile != counter) sink.showBytesInFile(result.bytesInFile);
        return result;
    };
    // In a fill where nothing could be reserved, a full drive is the end of the file.
    const auto endsTheFill = [&](const platform::MaybeError& error) {
        return untilFull && error && error->isDiskFull();
    };

    sink.setProgressMaximum(blocks);
    bool stopped = false;
    bool full = false;
    char fill = lastFill;

    if (blocks > 0) {
        fill = currentFill(inputs, fill);
        for (std::int64_t block = 0; block < blocks; ++block) {
            if (platform::MaybeError error =
                    output.writeRepeated(fill, static_cast<std::size_t>(BlockSize))) {
                if (!endsTheFill(error)) return failed(*error);
                full = true;
                break;
            }
            sink.processPendingMessages();
            sink.stepProgress();
            counter += BlockSize;
            sink.showCounter(counter);
            if (inputs.stopRequested()) {
                stopped = true;
                break;
            }
        }
    }

    if (!stopped && !full && tail > 0) {
        sink.showCounter(counter + tail);
        counter += tail;
        fill = currentFill(inputs, fill);
        if (platform::MaybeError error =
                output.writeRepeated(fill, static_cast<std::size_t>(tail))) {
            if (!endsTheFill(error)) return failed(*error);
            full = true;
        }
    }

    // Every byte reaches the file before the attributes, which then go on while it is still
    // open: on NTFS a write after them would mark the file Archive again.
    if (platform::MaybeError error = output.flush()) {
        if (!endsTheFill(error)) return failed(*error);
        full = true;
    }
    if (stopped) (void)output.releaseReservation();  // not reported, as for a cut run
    WriteResult written;
    written.bytesInFile = counter;
    if (full) {
        // What fit: the last write may have been taken in part.
        const platform::Result<std::int64_t> size = output.openFileSize();
        written.bytesInFile = size.ok() ? size.value() : output.bytesWritten();
        sink.showBytesInFile(written.bytesInFile);
    }
    const std::uint32_t attributes = inputs.attributes();
    written.attributeError =
        output.setAttributes(attributes != 0 ? attributes : platform::kAttributeNormal);

    // A failed close may have lost buffered bytes: that is the run's error. Otherwise the file is
    // complete, and attributes that could not be set are reported on their own.
    if (platform::MaybeError closeError = output.close()) {
        WriteResult result = failedWith(*closeError);
        result.bytesInFile = output.bytesWritten();
        if (result.bytesInFile != counter) sink.showBytesInFile(result.bytesInFile);
        return result;
    }
    return written;
}

}  // namespace core
