#include "core/run/filled_file_writer.h"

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

// The writer's run from its open file to the file's end, step by step, and what the steps
// share. A step answers the run's result when it ended the run, nothing when the next one goes.
class FillRun {
public:
    FillRun(platform::FileSystem& files, const std::string& path, std::int64_t total, char lastFill,
            const WriterInputs& inputs, ProgressSink& sink, std::size_t writeSize,
            const std::optional<DriveFill>& driveFill, platform::BufferedOutputFile& output)
        : m_files(files),
          m_path(path),
          m_total(total),
          m_most(total),
          m_fill(lastFill),
          m_inputs(inputs),
          m_sink(sink),
          m_writeSize(writeSize),
          m_driveFill(driveFill),
          m_output(output) {}

    WriteResult run() {
        if (Ended ended = prepareDriveFill()) return *ended;
        if (Ended ended = reserve()) return *ended;
        if (Ended ended = writeBlocks()) return *ended;
        if (Ended ended = writeTail()) return *ended;
        if (Ended ended = flush()) return *ended;
        if (Ended ended = topUpDriveFill()) return *ended;
        if (Ended ended = measureWhatFit()) return *ended;
        return setAttributesAndClose();
    }

private:
    using Ended = std::optional<WriteResult>;

    Ended prepareDriveFill();
    Ended reserve();
    Ended writeBlocks();
    Ended writeTail();
    Ended flush();
    Ended topUpDriveFill();
    Ended measureWhatFit();
    WriteResult setAttributesAndClose();

    WriteResult failed(platform::OsError error);
    WriteResult refusedAsFull(const platform::OsError& error);
    bool endsTheFill(const platform::MaybeError& error);
    std::optional<std::int64_t> roomLeftByFill();
    std::uint32_t keptOf(std::uint32_t asked);

    platform::FileSystem& m_files;
    const std::string& m_path;
    std::int64_t m_total;
    const std::int64_t m_most;  // what a drive fill may hold, before its reservation cut it
    char m_fill;
    const WriterInputs& m_inputs;
    ProgressSink& m_sink;
    const std::size_t m_writeSize;
    const std::optional<DriveFill>& m_driveFill;
    platform::BufferedOutputFile& m_output;

    bool m_reserved = false;
    // The user's disk quota, not the drive, ended the fill: the drive may well have room left.
    bool m_quotaMet = false;
    std::int64_t m_counter = 0;
    bool m_stopped = false;
    bool m_full = false;  // a drive fill found its drive full
    std::int64_t m_bytesInFile = 0;
};

// A drive fill's attributes go on first, while there is room for them: on ext4 with 128-byte
// inodes the tag takes a block, and xfs needs free blocks to set it. The writing leaves them as
// they are, so the end sets them again only where they changed. Not reported here: the end's
// setting says what the file kept.
FillRun::Ended FillRun::prepareDriveFill() {
    if (!m_driveFill) return std::nullopt;
    // A compressed file would take less room than its bytes: it could not fill its drive.
    if (platform::MaybeError error = m_output.keepUncompressed())
        return failedEmpty(m_files, m_output, m_path, *error);
    const std::uint32_t first = m_inputs.attributes();
    (void)m_output.setAttributes(first != 0 ? first : platform::kAttributeNormal);
    return std::nullopt;
}

// A run that cannot fit is refused now, not after writing nearly all of it. A drive fill
// instead takes the size that fits, or, where nothing can be reserved, writes until the drive
// is full. A file of one write is not reserved: that write itself tells whether it fits, and a
// full drive then refuses it just the same (one call less per small file).
FillRun::Ended FillRun::reserve() {
    m_reserved = m_total > 0 &&
                 (m_total > static_cast<std::int64_t>(m_writeSize) || m_driveFill.has_value());
    if (!m_reserved) return std::nullopt;
    const platform::Result<platform::SpaceReservation> found = m_output.reserve(m_total);
    if (!found.ok()) return failedEmpty(m_files, m_output, m_path, found.error());
    const platform::SpaceReservation& space = found.value();
    m_quotaMet = space.byQuota;
    if (m_driveFill && space.known) {
        const std::int64_t fits =
            std::max<std::int64_t>(0, std::min(m_total, space.room) - m_driveFill->keepBack);
        if (fits == 0) return refusedWithRoom(m_files, m_output, m_path, 0, space.byQuota);
        if (fits < m_total) {
            m_total = fits;
            if (const auto kept = m_output.reserve(m_total); !kept.ok())
                return failedEmpty(m_files, m_output, m_path, kept.error());
        }
    } else if (!m_driveFill && !space.known) {
        // Nothing could be reserved (Wine, ext2, ntfs-3g): the free count says whether the file
        // fits, as Create File's check does, so that one too large is refused now instead of
        // writing its drive full and failing there.
        const platform::Result<std::int64_t> free = m_output.volumeFreeBytes();
        const platform::Result<std::int64_t> took = m_output.openFileSize();
        const std::int64_t room =
            free.ok() ? free.value() + (took.ok() ? took.value() : 0) : m_total;
        if (room < m_total) return refusedWithRoom(m_files, m_output, m_path, room, false);
    } else if (!m_driveFill && space.room < m_total) {
        return refusedWithRoom(m_files, m_output, m_path, space.room, space.byQuota);
    }
    return std::nullopt;
}

// The whole blocks, each counted, shown and followed by a look at STOP.
FillRun::Ended FillRun::writeBlocks() {
    const std::int64_t blocks = m_total / BlockSize;
    m_sink.setProgressMaximum(blocks);
    if (blocks == 0) return std::nullopt;
    m_fill = currentFill(m_inputs, m_fill);
    for (std::int64_t block = 0; block < blocks; ++block) {
        if (platform::MaybeError error =
                m_output.writeRepeated(m_fill, static_cast<std::size_t>(BlockSize))) {
            if (!endsTheFill(error)) return failed(*error);
            m_full = true;
            return std::nullopt;
        }
        m_sink.keepResponsive();
        m_sink.stepProgress();
        m_counter += BlockSize;
        m_sink.showCounter(m_counter);
        if (m_inputs.stopRequested()) {
            m_stopped = true;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The bytes after the last whole block, with the fill field's character of now.
FillRun::Ended FillRun::writeTail() {
    const std::int64_t tail = m_total % BlockSize;
    if (m_stopped || m_full || tail == 0) return std::nullopt;
    m_sink.showCounter(m_counter + tail);
    m_counter += tail;
    m_fill = currentFill(m_inputs, m_fill);
    if (platform::MaybeError error =
            m_output.writeRepeated(m_fill, static_cast<std::size_t>(tail))) {
        if (!endsTheFill(error)) return failed(*error);
        m_full = true;
    }
    return std::nullopt;
}

// Every byte reaches the file before the attributes, which then go on while it is still open:
// on NTFS a write after them would mark the file Archive again.
FillRun::Ended FillRun::flush() {
    if (platform::MaybeError error = m_output.flush()) {
        if (!endsTheFill(error)) return failed(*error);
        m_full = true;
    }
    if (m_stopped) (void)m_output.releaseReservation();  // not reported, as for a cut run
    return std::nullopt;
}

// A fill goes on past what its reservation found, in smaller writes, until the drive refuses
// even one block: a quota group settles its accounts after the writing, and a drive that refused
// one large write may still take smaller ones. One that keeps room back stops where its
// reservation said. A drive that places the bytes after the writing (ext4) may then find room it
// held back for them: once the file is placed, what still fits goes in too, until a placed file
// takes no more (a few rounds at most: each placement frees less than the last).
FillRun::Ended FillRun::topUpDriveFill() {
    if (!m_driveFill || m_driveFill->keepBack != 0 || m_stopped) return std::nullopt;
    bool grew = fillWhatStillFits(m_output, m_fill, m_most, m_writeSize, m_quotaMet);
    for (int round = 0; round < kSettleRounds; ++round) {
        if (platform::MaybeError error = m_output.settleAllocation()) return failed(*error);
        if (!fillWhatStillFits(m_output, m_fill, m_most, m_writeSize, m_quotaMet)) break;
        grew = true;
    }
    if (grew) m_full = true;
    return std::nullopt;
}

// What the file holds: the bytes counted, or after a full drive what fit (the last write may
// have been taken in part). A fill that got no byte is refused.
FillRun::Ended FillRun::measureWhatFit() {
    m_bytesInFile = m_counter;
    if (!m_full) return std::nullopt;
    const platform::Result<std::int64_t> size = m_output.openFileSize();
    m_bytesInFile = size.ok() ? size.value() : m_output.bytesWritten();
    if (m_bytesInFile == 0) return refusedWithRoom(m_files, m_output, m_path, 0);
    m_sink.showBytesInFile(m_bytesInFile);
    return std::nullopt;
}

// A drive fill ends with its drive full; where the drive took the bytes in less room (a
// compressed folder the drive did not tell of), the bytes still free. Room that another fill
// running at once still holds is no such case: the file then takes the room of its bytes.
std::optional<std::int64_t> FillRun::roomLeftByFill() {
    if (!m_driveFill || m_driveFill->mayLeaveRoom || m_quotaMet || m_stopped) return std::nullopt;
    const platform::Result<std::int64_t> free = m_output.volumeFreeBytes();
    const std::int64_t taken = m_files.spaceFreedByDeleting(m_path);
    if (free.ok() && free.value() > kStillFreeAfterAFill &&
        taken + kStillFreeAfterAFill < m_bytesInFile)
        return free.value();
    return std::nullopt;
}

// The bits of asked that the file shows after its attribute step failed; none when they cannot
// be read.
std::uint32_t FillRun::keptOf(std::uint32_t asked) {
    const platform::Result<std::uint32_t> shown = m_files.attributes(m_path);
    return shown.ok() ? shown.value() & asked : 0;
}

// A failed close may have lost buffered bytes: that is the run's error. Otherwise the file is
// complete (or cut by a stop), and attributes that could not be set are reported on their own.
WriteResult FillRun::setAttributesAndClose() {
    WriteResult written;
    written.ending = m_stopped ? FileEnding::Stopped : FileEnding::Made;
    written.bytesInFile = m_bytesInFile;
    written.freeAfterFill = roomLeftByFill();
    written.fill = m_fill;
    written.attributes = m_inputs.attributes();
    written.attributeError = m_output.setAttributes(
        written.attributes != 0 ? written.attributes : platform::kAttributeNormal);
    written.attributesKept =
        written.attributeError ? keptOf(written.attributes) : written.attributes;
    if (platform::MaybeError closeError = m_output.close()) {
        written.ending = FileEnding::Failed;
        written.error = std::move(closeError);
        written.attributeError.reset();
        written.freeAfterFill.reset();
        written.bytesInFile = m_output.bytesWritten();
        if (written.bytesInFile != m_counter) m_sink.showBytesInFile(written.bytesInFile);
    }
    return written;
}

// An error ends the run with the file closed; the counter then shows what the file holds. A
// cut run gives back the space reserved past what it wrote (a failure there is not reported:
// the file holds what it should, it only keeps the rest reserved).
WriteResult FillRun::failed(platform::OsError error) {
    if (!m_reserved && error.isDiskFull()) return refusedAsFull(error);
    const platform::Result<std::int64_t> size = m_output.openFileSize();
    (void)m_output.releaseReservation();
    closeAfterError(m_output);
    WriteResult result = failedWith(std::move(error));
    result.ending = FileEnding::Failed;
    result.fill = m_fill;
    result.bytesInFile = size.ok() ? size.value() : m_output.bytesWritten();
    if (result.bytesInFile != m_counter) m_sink.showBytesInFile(result.bytesInFile);
    return result;
}

// A file that was not reserved and finds its drive full is refused as a reservation would have
// refused it: the room is what it took and what is still free, and it goes again.
WriteResult FillRun::refusedAsFull(const platform::OsError& error) {
    const platform::Result<std::int64_t> took = m_output.openFileSize();
    const platform::Result<std::int64_t> free = m_output.volumeFreeBytes();
    if (m_counter != 0) m_sink.showBytesInFile(0);
    // A full quota leaves only what the file took: the free count does not show it.
    const std::int64_t room =
        (took.ok() ? took.value() : 0) + (free.ok() && !error.isQuotaFull() ? free.value() : 0);
    return refusedWithRoom(m_files, m_output, m_path, room, error.isQuotaFull());
}

// In a drive fill, a full drive is the end of the file: where nothing could be reserved, and
// where another program took the space meanwhile.
bool FillRun::endsTheFill(const platform::MaybeError& error) {
    if (!m_driveFill || !error || !error->isDiskFull()) return false;
    m_quotaMet = m_quotaMet || error->isQuotaFull();
    return true;
}

// What is at path before the run, as the caller saw it or as looked at now; a failed create of
// the caller's is the run's failure.
platform::Result<platform::EntryKind> targetBefore(
    platform::FileSystem& files, const std::string& path,
    const std::optional<platform::Result<platform::EntryKind>>& seen,
    const std::optional<platform::Result<platform::FileHandle>>& madeNew) {
    if (madeNew) {
        if (!madeNew->ok()) return madeNew->error();
        return platform::EntryKind::Missing;
    }
    return seen ? *seen : files.entryKind(path);
}

}  // namespace

WriteResult WriteFilledFile(platform::FileSystem& files, const std::string& path,
                            std::int64_t total, char lastFill, const WriterInputs& inputs,
                            ProgressSink& sink, std::size_t writeSize,
                            std::optional<DriveFill> driveFill,
                            std::optional<platform::Result<platform::EntryKind>> seen,
                            std::optional<platform::Result<platform::FileHandle>> madeNew) {
    const platform::Result<platform::EntryKind> kind = targetBefore(files, path, seen, madeNew);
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
    return FillRun(files, path, total, lastFill, inputs, sink, writeSize, driveFill, output).run();
}

}  // namespace core
