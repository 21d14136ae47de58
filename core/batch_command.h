#pragma once

#include "core/command_context.h"
#include "core/file_list_rows.h"

namespace core {

// "Create File(s)": writes the file of every checked row in turn, each with its own size, unit
// and attributes and the fill field's character, and highlights the row written last. A row whose
// file exists while overwrite is off, or whose definition is unusable, is reported and skipped;
// STOP or an I/O error ends the run. The window is idle again afterwards.
void runBatchCommand(CommandContext& context, FileListRows& rows, bool overwrite);

}  // namespace core
