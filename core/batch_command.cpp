#include "core/batch_command.h"

#include <optional>
#include <string>
#include <vector>

#include "core/amount_text.h"
#include "core/attribute_letters.h"
#include "core/creation_texts.h"
#include "core/file_run.h"
#include "core/size_unit.h"
#include "platform/code_page.h"

namespace core {
namespace {

// The size in bytes of a row, or why it has none.
std::optional<std::int64_t> rowTotal(const FileEntry& entry, int index, std::string& problem) {
    const std::string row = "Row " + std::to_string(index + 1);
    if (entry.path.empty()) {
        problem = row + " has no file name";
        return std::nullopt;
    }
    const std::optional<std::int64_t> amount = parseAmount(entry.amountText);
    if (!amount) {
        problem = row + " (" + entry.path + "): the size \"" + entry.amountText +
                  "\" is not a whole number";
        return std::nullopt;
    }
    const SizeUnit unit = unitOfLetter(entry.unitLetter);
    const std::optional<std::int64_t> total = totalBytes(*amount, unit);
    if (!total) problem = row + " (" + entry.path + "): " + sizeOutOfRangeText(*amount, unit);
    return total;
}

}  // namespace

void runBatchCommand(CommandContext& context, FileListRows& rows,
                     const std::function<bool()>& overwrite) {
    AppState& state = context.state;
    MessageDialog& dialogs = context.dialogs;
    state.HighlightIndex = -1;
    rows.repaint();

    const int count = rows.rowCount();
    if (count == 0) return;

    const char32_t fillCharacter = context.window.fillCharacter();
    std::optional<char> fill = platform::singleByteForm(fillCharacter);
    if (!fill) {
        dialogs.show(MessageType::Warning, MessageButtons::Ok, unusableFillText(fillCharacter));
        return;
    }

    std::vector<platform::OsError> attributeFailures;
    bool endedByError = false;
    for (int i = 0; i < count; ++i) {
        // Files under one block never reach the writer's event processing: handle events between
        // files too, so that STOP and Close stay reachable in a run of small files.
        if (i > 0) {
            context.window.processPendingMessages();
            if (state.StopRequested) break;
        }
        // Rows removed during the run end it at the list's current end.
        if (i >= rows.rowCount()) break;
        const FileEntry entry = rows.row(i);
        state.CurrentFileName = entry.path;

        if (!overwrite() && fileOrLinkAt(context.files, state.CurrentFileName)) {
            dialogs.show(MessageType::Error, MessageButtons::Ok, kFileExistsText);
            continue;
        }
        if (!entry.checked) continue;

        std::string problem;
        const std::optional<std::int64_t> total = rowTotal(entry, i, problem);
        if (!total) {
            dialogs.show(MessageType::Error, MessageButtons::Ok, problem);
            continue;
        }
        if (refuseUnwritableTarget(context, state.CurrentFileName)) continue;

        // Each file starts with the field's character of the moment, or the last one used.
        fill = platform::singleByteForm(context.window.fillCharacter()).value_or(*fill);
        // The attributes are read from the row at the moment the writer asks for them.
        const auto attributes = [&rows, i, letters = entry.attributeLetters] {
            const std::string now = i < rows.rowCount() ? rows.row(i).attributeLetters : letters;
            return attributeBits(choiceOfLetters(now));
        };
        const FileRunOutcome outcome =
            writeOneFile(context, state.CurrentFileName, *total, *fill, attributes);
        if (outcome.refused) continue;
        if (!outcome.written) {
            endedByError = true;
            break;
        }
        if (outcome.attributeError) attributeFailures.push_back(*outcome.attributeError);

        if (state.StopRequested) break;
        state.HighlightIndex = i;
        rows.repaint();
    }
    if (!endedByError) finishRun(context);
    if (!attributeFailures.empty())
        dialogs.show(MessageType::Warning, MessageButtons::Ok,
                     attributesNotSetText(attributeFailures));
}

}  // namespace core
