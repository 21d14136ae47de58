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

}  // namespace

platform::MaybeError WriteFilledFile(platform::FileSystem& files, const std::string& path,
                                     std::int64_t total, char lastFill, const WriterInputs& inputs,
                                     ProgressSink& sink, std::size_t writeSize) {
    // Replace an old file: reset its attributes so a read-only one can go. A failed deletion is
    // not fatal; the rewrite below then truncates the file that is still there.
    if (files.isRegularFile(path)) {
        files.setAttributes(path, platform::kAttributeNormal);
        files.deleteFile(path);
    }
    if (!files.isRegularFile(path)) files.createEmpty(path);

    const std::int64_t blocks = total / BlockSize;
    const std::int64_t tail = total % BlockSize;

    platform::BufferedOutputFile output(files, writeSize);
    if (platform::MaybeError error = output.open(path)) return error;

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
                output.close();
                return error;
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
            output.close();
            return error;
        }
    }

    // The attributes go on while the file is still open, so a read-only file still receives its
    // buffered tail at close.
    const std::uint32_t attributes = inputs.attributes();
    const platform::MaybeError attributeError =
        files.setAttributes(path, attributes != 0 ? attributes : platform::kAttributeNormal);

    // The file is complete even when its attributes could not be set, but the user asked for
    // them: that is reported too, after the close.
    platform::MaybeError closeError = output.close();
    return closeError ? closeError : attributeError;
}

}  // namespace core
