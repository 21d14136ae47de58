#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/command_context.h"

namespace core {

// Puts the window into its running state and writes one filled file. An error that ends the
// writing is shown through the context's dialogs; the result is false then.
bool writeOneFile(CommandContext& context, const std::string& path, std::int64_t total, char fill,
                  const std::function<std::uint32_t()>& attributes);

// Back to idle after a run: progress 0, create buttons on, STOP off, StopRequested cleared.
void finishRun(CommandContext& context);

}  // namespace core
