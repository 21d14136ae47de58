#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/common/size_unit.h"
#include "core/run/command_context.h"
#include "core/run/creation_texts.h"
#include "core/run/filled_file_writer.h"

namespace core {

// What the main window's fields say when "Create File" is pressed.
struct SingleFileRequest {
    std::string targetText;
    std::int64_t amount = 0;
    SizeUnit unit = SizeUnit::Bytes;
    bool overwrite = true;
    // The attribute bits of the check boxes at the moment the writer asks for them.
    std::function<std::uint32_t()> attributes;
    // Set for a file that fills its drive (the command line's "--size free"): the amount is then
    // the most the file may hold, the drive's free bytes, and the file gets all of it that the
    // drive really takes (see DriveFill).
    std::optional<DriveFill> fillDrive = std::nullopt;
};

// "Create File": checks the request against the target drive and writes the file. Every refusal
// and failure is shown through the context's dialogs; the window is idle again afterwards.
void runSingleFileCommand(CommandContext& context, const SingleFileRequest& request);

}  // namespace core
