#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/common/app_state.h"
#include "core/common/attribute_letters.h"
#include "core/common/size_unit.h"
#include "core/common/user_messages.h"
#include "core/list/file_entry.h"
#include "core/list/file_list_rows.h"

namespace core {

inline constexpr const char* kChooseOneToDuplicateText = "Choose just one file to duplicate";
inline constexpr const char* kDeleteFileText = "Delete File ??";
inline constexpr const char* kClearAllText = "To Clear All Items ?";

// The light green of the row a batch wrote last (red 204, green 255, blue 204).
inline constexpr std::uint32_t kHighlightColour = 13434828;

// The row a definition in the main window's fields makes.
FileEntry entryFromFields(const std::string& path, std::int64_t amount, SizeUnit unit,
                          const AttributeChoice& attributes);

// Adds entry at the end unless its caption is empty or already listed (case-insensitive).
// Clears the highlight first. True when a row was added.
bool addEntry(FileListRows& rows, AppState& state, const FileEntry& entry);

// How many copies a duplicate menu item makes: 5, 10, 20, 30, 40, 50 for tags 0 to 5, else 0.
int duplicateCountOfTag(int tag);

// Appends numbered copies 0 to count - 1 of the one selected row, skipping names already listed;
// warns when not exactly one row is selected.
void duplicateSelected(FileListRows& rows, UserMessages& dialogs, int count);

// Asks, then deletes exactly the selected rows.
void deleteSelected(FileListRows& rows, UserMessages& dialogs);

// Asks, then removes every row; the highlight is cleared either way.
void clearAll(FileListRows& rows, UserMessages& dialogs, AppState& state);

// Clears the highlight and redraws the list.
void clearHighlight(FileListRows& rows, AppState& state);

// What a row puts into the main window's fields. Without an amount (the row's amount text is no
// number) only the path is to be set, and problem says why.
struct FieldsOfEntry {
    std::string path;
    std::optional<std::int64_t> amount;
    SizeUnit unit = SizeUnit::Bytes;
    AttributeChoice attributes;
    std::string problem;
};
FieldsOfEntry fieldsOfEntry(const FileEntry& entry);

// The background of a row: the light green for the highlighted row; otherwise nothing special
// when no row is highlighted, and the plain window colour when another one is.
enum class RowBackground { Default, Highlight, Window };
RowBackground rowBackground(int index, int highlightIndex);

}  // namespace core
