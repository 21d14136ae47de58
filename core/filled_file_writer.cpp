#include "core/filled_file_writer.h"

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

// Step one of a run: what is at path goes, so that a new regular file can be made there. A
// regular file gets its attributes reset first so that a read-only one can go; a link is deleted
// itself. True when nothing is at path afterwards. A failed deletion is not fatal: the rewrite
// then truncates the file that is still there (and refuses a link).
bool clearTarget(platform::FileSystem& files, const std::string& path, platform::EntryKind kind) {
    if (kind == platform::EntryKind::Missing) return true;
    if (kind == platform::EntryKind::RegularFile)
        files.setAttributes(path, platform::kAttributeNormal);
    return !files.deleteFile(path).has_value();
}

}  // namespace

WriteResult WriteFilledFile(platform::FileSystem& files, const std::string& path,
                            std::int64_t total, char lastFill, const WriterInputs& inputs,
                            ProgressSink& sink, std::size_t writeSize) {
    const platform::Result<platform::EntryKind> kind = files.entryKind(path);
    if (!kind.ok()) return failedWith(kind.error());
    if (!platform::isReplaceable(kind.value()))
        return failedWith(platform::notAFileError(path, kind.value()));
    if (clearTarget(files, path, kind.value())) files.createEmpty(path);

    const std::int64_t blocks = total / BlockSize;
    const std::int64_t tail = total % BlockSize;

    platform::BufferedOutputFile output(files, writeSize);
    if (platform::MaybeError error = output.open(path)) return failedWith(*error);

    // A run that cannot fit is refused now, not after writing nearly all of it.
    if (total > 0) {
        const platform::Result<std::int64_t> room = output.reserve(total);
        if (!room.ok()) {
            output.close();
            return failedWith(room.error());
        }
        if (room.value() < total) {
            output.close();
            files.deleteFile(path);
            WriteResult refused;
            refused.room = room.value();
            return refused;
        }
    }
    // A cut run gives back the space reserved past what it wrote. A failure here is not
    // reported: the file holds what it should, it only keeps the rest reserved.
    const auto releaseAndClose = [&output] {
        output.releaseReservation();
        output.close();
    };

    sink.setProgressMaximum(blocks);
    std::int64_t counter = 0;
    bool stopped = false;
    std::string blockText;
    char fill = lastFill;

    if (blocks > 0) {
        fill = currentFill(inputs, fill);
        blockText.assign(BlockSize, fill);
        for (std::int64_t block = 0; block < blocks; ++block) {
            if (platform::MaybeError error = output.write(blockText.data(), blockText.size())) {
                releaseAndClose();
                return failedWith(*error);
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

    if (!stopped && tail > 0) {
        sink.showCounter(counter + tail);
        fill = currentFill(inputs, fill);
        blockText.assign(static_cast<std::size_t>(tail), fill);
        if (platform::MaybeError error = output.write(blockText.data(), blockText.size())) {
            releaseAndClose();
            return failedWith(*error);
        }
    }

    if (stopped) output.releaseReservation();

    // Every byte reaches the file before the attributes, which then go on while it is still
    // open: on NTFS a write after them would mark the file Archive again.
    if (platform::MaybeError error = output.flush()) {
        releaseAndClose();
        return failedWith(*error);
    }
    const std::uint32_t attributes = inputs.attributes();
    platform::MaybeError attributeError =
        output.setAttributes(attributes != 0 ? attributes : platform::kAttributeNormal);

    // A failed close may have lost buffered bytes: that is the run's error. Otherwise the file is
    // complete, and attributes that could not be set are reported on their own.
    if (platform::MaybeError closeError = output.close()) return failedWith(*closeError);
    WriteResult written;
    written.attributeError = attributeError;
    return written;
}

}  // namespace core
