#pragma once

#include <functional>

#include "core/command_context.h"
#include "core/file_list_rows.h"

namespace core {

// "Create File(s)": writes the file of every checked row in turn, each with its own size, unit
// and attributes and the fill field's character, and highlights the row written last. A row whose
// file exists while overwrite is off (asked anew for every row), whose target is not a file, or
// whose definition is unusable, is reported and skipped; STOP or an I/O error ends the run. Files
// whose attributes could not be set are listed in one warning at the end. The window handles its
// events between files too, and is idle again afterwards.
void runBatchCommand(CommandContext& context, FileListRows& rows,
                     const std::function<bool()>& overwrite);

}  // namespace core
