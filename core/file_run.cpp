#include "core/file_run.h"

#include "core/filled_file_writer.h"

namespace core {

bool writeOneFile(CommandContext& context, const std::string& path, std::int64_t total, char fill,
                  const std::function<std::uint32_t()>& attributes) {
    AppState& state = context.state;
    CreationWindow& window = context.window;

    window.showCounter(0);
    state.StopRequested = false;
    window.setRunning(true);

    const WriterInputs inputs{
        [&window] { return window.fillCharacter(); },
        attributes,
        [&state] { return state.StopRequested; },
    };
    const platform::MaybeError error =
        WriteFilledFile(context.files, path, total, fill, inputs, window, context.writeSize);
    if (!error) return true;

    // Go idle before the message, so the window is usable again behind it.
    finishRun(context);
    context.dialogs.show(MessageType::Error, MessageButtons::Ok, error->describe());
    return false;
}

void finishRun(CommandContext& context) {
    context.window.resetProgress();
    context.window.setRunning(false);
    context.state.StopRequested = false;
}

}  // namespace core
