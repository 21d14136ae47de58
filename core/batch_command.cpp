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

// How a message names a row: "Row 2 (path)".
std::string rowName(const FileEntry& entry, int index) {
    return "Row " + std::to_string(index + 1) + " (" + entry.path + ")";
}

// The size in bytes of a row, or why it has none.
std::optional<std::int64_t> rowTotal(const FileEntry& entry, int index, std::string& problem) {
    if (entry.path.empty()) {
        problem = "Row " + std::to_string(index + 1) + " has no file name";
        return std::nullopt;
    }
    const std::optional<std::int64_t> amount = parseAmount(entry.amountText);
    if (!amount) {
        problem =
            rowName(entry, index) + ": the size \"" + entry.amountText + "\" is not a whole number";
        return std::nullopt;
    }
    const SizeUnit unit = unitOfLetter(entry.unitLetter);
    const std::optional<std::int64_t> total = totalBytes(*amount, unit);
    if (!total) problem = rowName(entry, index) + ": " + sizeOutOfRangeText(*amount, unit);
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

    std::optional<char> fill = fillByteOrWarn(context);
    if (!fill) return;

    // The run is the rows there are now, followed by identity: a row removed before it is
    // reached is not written, rows added meanwhile are not part of it, and the highlight goes to
    // the row really written.
    std::vector<RowId> runRows;
    for (int i = 0; i < count; ++i) runRows.push_back(rows.rowId(i));

    std::vector<platform::OsError> attributeFailures;
    bool endedByError = false;
    for (std::size_t n = 0; n < runRows.size(); ++n) {
        // Files under one block never reach the writer's event processing: handle events between
        // files too, so that STOP and Close stay reachable in a run of small files.
        if (n > 0) {
            context.window.processPendingMessages();
            if (state.StopRequested) break;
        }
        const RowId id = runRows[n];
        const int i = rows.indexOfRow(id, static_cast<int>(n));
        if (i < 0) continue;
        const FileEntry entry = rows.row(i);
        state.CurrentFileName = entry.path;
        rows.batchAtRow(i);

        TargetLook target(context.files, state.CurrentFileName);
        if (refuseExistingFile(context, target, overwrite())) continue;
        if (!entry.checked) continue;

        std::string problem;
        const std::optional<std::int64_t> total = rowTotal(entry, i, problem);
        if (!total) {
            dialogs.show(MessageType::Error, MessageButtons::Ok, problem);
            continue;
        }
        if (refuseUnwritableTarget(context, target)) continue;
        if (!sizeWithinLimit(context, state.CurrentFileName, *total, false, rowName(entry, i)))
            continue;

        // Each file starts with the field's character of the moment, or the last one used.
        fill = platform::singleByteForm(context.window.fillCharacter()).value_or(*fill);
        // The attributes are read from the row at the moment the writer asks for them, or are
        // its last known letters when it is gone by then.
        const auto attributes = [&rows, id, i, letters = entry.attributeLetters] {
            const int now = rows.indexOfRow(id, i);
            return attributeBits(
                choiceOfLetters(now >= 0 ? rows.row(now).attributeLetters : letters));
        };
        const FileRunOutcome outcome = writeOneFile(context, target, *total, *fill, attributes);
        if (outcome.refused) continue;
        if (!outcome.written) {
            endedByError = true;
            break;
        }
        if (outcome.attributeError) attributeFailures.push_back(*outcome.attributeError);

        if (state.StopRequested) break;
        state.HighlightIndex = rows.indexOfRow(id, i);
        rows.repaint();
    }
    rows.batchAtRow(-1);
    if (!endedByError) finishRun(context);
    if (!attributeFailures.empty())
        dialogs.show(MessageType::Warning, MessageButtons::Ok,
                     attributesNotSetText(attributeFailures));
}

}  // namespace core
