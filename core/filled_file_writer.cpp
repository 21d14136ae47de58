#include "core/filled_file_writer.h"

#include <algorithm>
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
                            const std::string& path, std::int64_t room, bool byQuota = false) {
    closeAfterError(output);
    (void)files.deleteFile(path);
    WriteResult refused;
    refused.room = room;
    refused.roomByQuota = byQuota;
    return refused;
}

// Free space after a drive fill beyond what a file system keeps for itself (xfs keeps 16 KiB,
// a used NTFS up to 48 KiB for the file's records), and as much less room than its bytes taken
// by the file: the drive is then not full because it stored the file in less.
constexpr std::int64_t kStillFreeAfterAFill = 1 << 20;

// How often a drive fill places its bytes and tops up what then still fits.
constexpr int kSettleRounds = 4;

// A run that failed before the file got any byte: the empty file made for it goes again.
WriteResult failedEmpty(platform::FileSystem& files, platform::BufferedOutputFile& output,
                        const std::string& path, platform::OsError error) {
    closeAfterError(output);
    (void)files.deleteFile(path);  // not reported: the run's own error is
    return failedWith(std::move(error));
}

// The room a regular file at path that is to be replaced by total bytes leaves, found before it
// is touched: what its deletion gives back and what the drive and the user's quota still allow
// beside it. Nothing when it fits or that cannot be told.
std::optional<WriteResult> replacementRefused(platform::FileSystem& files, const std::string& path,
                                              std::int64_t total) {
    const std::int64_t freed = files.spaceFreedByDeleting(path);
    if (total <= freed) return std::nullopt;
    const platform::Result<platform::SpaceReservation> beside =
        files.roomForNewFile(path, total - freed);
    if (!beside.ok() || !beside.value().known || beside.value().room >= total - freed)
        return std::nullopt;
    WriteResult refused;
    refused.room = beside.value().room + freed;
    refused.roomByQuota = beside.value().byQuota;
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
    if (created && created->kind == platform::OsError::Kind::Exists) {
        const platform::Result<platform::EntryKind> now = files.entryKind(path);
        if (now.ok() && !platform::isReplaceable(now.value()))
            return platform::notAFileError(path, now.value());
        created->text = "something was put at its name while it was being replaced";
    }
    return created;
}

// Writes what still fits of a fill of total bytes, in writes of at most writeSize halved at
// each refusal down to one block (ext2 and ext3 refuse a large write whole for want of its
// last map blocks), so the drive ends with less than a block free. Errors end it quietly: the
// file is what it is. True when it wrote anything; quotaMet is set when a refusal came from the
// user's disk quota.
bool fillWhatStillFits(platform::BufferedOutputFile& output, char fill, std::int64_t total,
                       std::size_t writeSize, bool& quotaMet) {
    const platform::Result<std::int64_t> before = output.openFileSize();
    if (!before.ok()) return false;
    std::int64_t piece = std::max<std::int64_t>(
        BlockSize, static_cast<std::int64_t>(writeSize) / BlockSize * BlockSize);
    std::int64_t held = before.value();
    while (piece >= BlockSize) {
        const std::int64_t left = (total - held) / BlockSize * BlockSize;
        if (left < BlockSize) break;
        platform::MaybeError error =
            output.writeRepeated(fill, static_cast<std::size_t>(std::min(piece, left)));
        if (!error) error = output.flush();
        // A refused write may have been taken in part first.
        const platform::Result<std::int64_t> size = output.openFileSize();
        if (!size.ok()) break;
        held = size.value();
        if (!error) continue;
        if (!error->isDiskFull()) break;
        quotaMet = quotaMet || error->isQuotaFull();
        piece = piece / 2 / BlockSize * BlockSize;
    }
    return held != before.value();
}

}  // namespace

WriteResult WriteFilledFile(platform::FileSystem& files, const std::string& path,
                            std::int64_t total, char lastFill, const WriterInputs& inputs,
                            ProgressSink& sink, std::size_t writeSize,
                            std::optional<DriveFill> driveFill,
                            std::optional<platform::Result<platform::EntryKind>> seen,
                            std::optional<platform::Result<platform::FileHandle>> madeNew) {
    if (madeNew && !madeNew->ok()) return failedWith(madeNew->error());
    const platform::Result<platform::EntryKind> kind = madeNew ? platform::EntryKind::Missing
                                                       : seen  ? *seen
                                                               : files.entryKind(path);
    if (!kind.ok()) return failedWith(kind.error());
    if (!platform::isReplaceable(kind.value()))
        return failedWith(platform::notAFileError(path, kind.value()));
    // A drive fill may hold nothing when the drive filled up between its figure and now (another
    // fill running at once): it is refused as one that got no byte, and nothing is touched.
    if (driveFill && total <= 0) {
        if (madeNew) {
            (void)files.closeFile(madeNew->value(), path);
            (void)files.deleteFile(path);
        }
        WriteResult refused;
        refused.room = 0;
        return refused;
    }

    // An old file that a larger one is to replace stays when there is no room for the new one
    // (the free count does not show a disk quota): its room is found before it goes.
    if (kind.value() == platform::EntryKind::RegularFile && !driveFill && total > 0) {
        if (std::optional<WriteResult> refused = replacementRefused(files, path, total))
            return *refused;
    }

    // A buffer no larger than the file: a batch of small files need not fill a large one each.
    platform::BufferedOutputFile output(
        files, static_cast<std::size_t>(
                   std::clamp<std::int64_t>(total, 1, static_cast<std::int64_t>(writeSize))));
    if (madeNew)
        output.adopt(path, madeNew->value());
    else if (platform::MaybeError error = openTarget(files, output, path, kind.value()))
        return failedWith(*error);

    // A drive fill's attributes go on first, while there is room for them: on ext4 with
    // 128-byte inodes the tag takes a block, and xfs needs free blocks to set it. The writing
    // leaves them as they are, so the end sets them again only where they changed. Not
    // reported here: the end's setting says what the file kept.
    if (driveFill) {
        // A compressed file would take less room than its bytes: it could not fill its drive.
        if (platform::MaybeError error = output.keepUncompressed())
            return failedEmpty(files, output, path, *error);
        const std::uint32_t first = inputs.attributes();
        (void)output.setAttributes(first != 0 ? first : platform::kAttributeNormal);
    }

    // A run that cannot fit is refused now, not after writing nearly all of it. A drive fill
    // instead takes the size that fits, or, where nothing can be reserved, writes until the
    // drive is full. A file of one write is not reserved: that write itself tells whether it
    // fits, and a full drive then refuses it just the same (one call less per small file).
    const bool reserved =
        total > 0 && (total > static_cast<std::int64_t>(writeSize) || driveFill.has_value());
    // The most a drive fill may hold, before the reservation cuts it to what it found.
    const std::int64_t most = total;
    // The user's disk quota, not the drive, ended the fill: the drive may well have room left.
    bool quotaMet = false;
    if (reserved) {
        const platform::Result<platform::SpaceReservation> found = output.reserve(total);
        if (!found.ok()) return failedEmpty(files, output, path, found.error());
        const platform::SpaceReservation& space = found.value();
        quotaMet = space.byQuota;
        if (driveFill && space.known) {
            const std::int64_t fits =
                std::max<std::int64_t>(0, std::min(total, space.room) - driveFill->keepBack);
            if (fits == 0) return refusedWithRoom(files, output, path, 0, space.byQuota);
            if (fits < total) {
                total = fits;
                if (const auto kept = output.reserve(total); !kept.ok())
                    return failedEmpty(files, output, path, kept.error());
            }
        } else if (!driveFill && !space.known) {
            // Nothing could be reserved (Wine, ext2, ntfs-3g): the free count says whether the
            // file fits, as Create File's check does, so that one too large is refused now
            // instead of writing its drive full and failing there.
            const platform::Result<std::int64_t> free = output.volumeFreeBytes();
            const platform::Result<std::int64_t> took = output.openFileSize();
            const std::int64_t room =
                free.ok() ? free.value() + (took.ok() ? took.value() : 0) : total;
            if (room < total) return refusedWithRoom(files, output, path, room, false);
        } else if (!driveFill && space.room < total) {
            return refusedWithRoom(files, output, path, space.room, space.byQuota);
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
            // A full quota leaves only what the file took: the free count does not show it.
            const std::int64_t room = (took.ok() ? took.value() : 0) +
                                      (free.ok() && !error.isQuotaFull() ? free.value() : 0);
            return refusedWithRoom(files, output, path, room, error.isQuotaFull());
        }
        const platform::Result<std::int64_t> size = output.openFileSize();
        releaseAndClose();
        WriteResult result = failedWith(std::move(error));
        result.bytesInFile = size.ok() ? size.value() : output.bytesWritten();
        if (result.bytesInFile != counter) sink.showBytesInFile(result.bytesInFile);
        return result;
    };
    // In a drive fill, a full drive is the end of the file: where nothing could be reserved,
    // and where another program took the space meanwhile.
    const auto endsTheFill = [&](const platform::MaybeError& error) {
        if (!driveFill || !error || !error->isDiskFull()) return false;
        quotaMet = quotaMet || error->isQuotaFull();
        return true;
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
    // A fill goes on past what its reservation found, in smaller writes, until the drive
    // refuses even one block: a quota group settles its accounts after the writing, and a
    // drive that refused one large write may still take smaller ones. One that keeps room back
    // stops where its reservation said.
    // A drive that places the bytes after the writing (ext4) may then find room it held back for
    // them: once the file is placed, what still fits goes in too, until a placed file takes no
    // more (a few rounds at most: each placement frees less than the last).
    const bool topUp = driveFill && driveFill->keepBack == 0 && !stopped;
    if (topUp) {
        bool grew = fillWhatStillFits(output, fill, most, writeSize, quotaMet);
        for (int round = 0; round < kSettleRounds; ++round) {
            if (platform::MaybeError error = output.settleAllocation()) return failed(*error);
            if (!fillWhatStillFits(output, fill, most, writeSize, quotaMet)) break;
            grew = true;
        }
        if (grew) full = true;
    }
    if (full) {
        // What fit: the last write may have been taken in part.
        const platform::Result<std::int64_t> size = output.openFileSize();
        written.bytesInFile = size.ok() ? size.value() : output.bytesWritten();
        if (written.bytesInFile == 0) return refusedWithRoom(files, output, path, 0);
        sink.showBytesInFile(written.bytesInFile);
    }
    // A drive fill ends with its drive full; where the drive took the bytes in less room (a
    // compressed folder the drive did not tell of), that is said. Room that another fill
    // running at once still holds is no such case: the file then takes the room of its bytes.
    if (driveFill && !driveFill->mayLeaveRoom && !quotaMet && !stopped) {
        const platform::Result<std::int64_t> free = output.volumeFreeBytes();
        const std::int64_t taken = files.spaceFreedByDeleting(path);
        if (free.ok() && free.value() > kStillFreeAfterAFill &&
            taken + kStillFreeAfterAFill < written.bytesInFile)
            written.freeAfterFill = free.value();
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
