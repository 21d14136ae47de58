/*
 * Carries out the file list's commands on FileListRows: building a row from the fields, adding,
 * duplicating, deleting and clearing rows, and turning a row back into field values. Adding and
 * clearing reset AppState's HighlightIndex through clearHighlight, which also redraws.
 * rowBackground reads that index to colour each row.
 */
#include "core/list/list_commands.h"

#include <algorithm>

#include "core/common/amount_text.h"
#include "core/list/numbered_name.h"

namespace core {

FileEntry entryFromFields(const std::string& path, std::int64_t amount, SizeUnit unit,
                          const AttributeChoice& attributes) {
    // The amount is stored as decimal text, and a new row always starts checked.
    return FileEntry{path, std::to_string(amount), letterOf(unit), attributeLetters(attributes),
                     true};
}

bool addEntry(FileListRows& rows, AppState& state, const FileEntry& entry) {
    // The highlight is cleared even when the row is then refused.
    clearHighlight(rows, state);
    // findCaption compares case-insensitively, so "A.txt" is refused when "a.txt" is listed.
    if (entry.path.empty() || rows.findCaption(entry.path) >= 0) return false;
    rows.appendRow(entry);
    return true;
}

int duplicateCountOfTag(int tag) {
    constexpr int counts[] = {5, 10, 20, 30, 40, 50};
    // A tag outside 0 to 5 gives 0, for which duplicateSelected appends nothing.
    return tag >= 0 && tag < 6 ? counts[tag] : 0;
}

void duplicateSelected(FileListRows& rows, UserMessages& dialogs, int count) {
    const std::vector<int> selected = rows.selectedRows();
    if (selected.size() != 1) {
        dialogs.show(MessageType::Warning, MessageButtons::Ok, kChooseOneToDuplicateText);
        return;
    }
    const FileEntry source = rows.row(selected.front());
    for (int k = 0; k < count; ++k) {
        FileEntry copy = source;
        copy.path = numberedName(source.path, k);
        // A copy whose name is already listed is skipped, so fewer than count rows may be added.
        if (rows.findCaption(copy.path) < 0) rows.appendRow(copy);
    }
}

void deleteSelected(FileListRows& rows, UserMessages& dialogs) {
    std::vector<int> selected = rows.selectedRows();
    if (selected.empty()) return;
    // Only Yes deletes; any other answer leaves every row.
    if (dialogs.show(MessageType::Warning, MessageButtons::YesNo, kDeleteFileText) !=
        MessageAnswer::Yes)
        return;
    // From the end, so the indexes still to delete stay valid.
    std::sort(selected.rbegin(), selected.rend());
    // For selected rows {1, 3}, removing 1 first would move row 3 to index 2, so 3 goes first.
    for (int index : selected) rows.removeRow(index);
}

void clearAll(FileListRows& rows, UserMessages& dialogs, AppState& state) {
    if (dialogs.show(MessageType::Confirmation, MessageButtons::YesNo, kClearAllText) ==
        MessageAnswer::Yes)
        rows.clear();
    // Runs even after No, so the highlight goes whether or not the rows are cleared.
    clearHighlight(rows, state);
}

void clearHighlight(FileListRows& rows, AppState& state) {
    state.HighlightIndex = -1;
    rows.repaint();
}

FieldsOfEntry fieldsOfEntry(const FileEntry& entry) {
    FieldsOfEntry fields;
    fields.path = entry.path;
    fields.amount = parseAmount(entry.amountText);
    // With no amount, unit and attributes keep their defaults and the caller sets only the path.
    if (!fields.amount) {
        fields.problem =
            "The size \"" + entry.amountText + "\" of " + entry.path + " is not a whole number";
        return fields;
    }
    const std::optional<SizeUnit> unit = unitOfLetter(entry.unitLetter);
    if (!unit) {
        // Loaded as GiB, a typo would make the file a thousand times larger than meant.
        fields.amount.reset();
        fields.problem = "The unit \"" + entry.unitLetter + "\" of " + entry.path +
                         " is none this program knows: write " + kUnitNamesText;
        return fields;
    }
    fields.unit = *unit;
    fields.attributes = choiceOfLetters(entry.attributeLetters);
    return fields;
}

RowBackground rowBackground(int index, int highlightIndex) {
    // With -1 no row is highlighted, so every row keeps its default background.
    if (highlightIndex == -1) return RowBackground::Default;
    return index == highlightIndex ? RowBackground::Highlight : RowBackground::Window;
}

}  // namespace core
