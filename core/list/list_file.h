#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/list/file_entry.h"
#include "platform/os_error.h"

namespace core {

// Every row a list file holds keys for loads, however many. Rows the count names past the last
// row the file has keys for load empty, up to this many; a count far beyond what the file holds
// is cut here and the user told.
inline constexpr int kMissingRowLimit = 1000;
// Rows without keys between rows with keys load empty while the rows stay within this many plus
// one for each key of the file: a key naming a row far past what the file holds (ItemName999999999)
// would otherwise make the list that long.
inline constexpr int kEmptyRowAllowance = 100000;
// The longest value a row keeps: the longest path any system this program runs on takes (Windows
// takes 32,767 characters under \\?\, Linux 4,095 bytes). A row holding a longer value is not
// loaded.
inline constexpr std::size_t kLongestValue = 32767;

// A list read from a list file.
struct LoadedList {
    std::vector<FileEntry> rows;
    std::string notice;  // what the user should be told about the load, empty when nothing
    // The file is there but its list could not be read (no permission, an I/O error, content in
    // no form this reader knows): it must not be replaced by a save.
    bool unreadable = false;
    // Some rows the file holds were not loaded (a value past kLongestValue, a row past what its
    // keys allow): a save would lose them, so the file must not be replaced by one either.
    bool inPart = false;
};

// Reads the rows from the text of a list file (any of the encodings decodeListText knows).
// Missing keys give empty texts and checked rows; a row count of 0 or less gives no rows. A value
// in double quotes reads without them; every value is kept whole. Text that holds something but
// no section or key at all is unreadable.
LoadedList parseList(const std::string& bytes);

// Why rows cannot go into a list file, naming the first row that holds a line break or a NUL in
// one of its values (the file holds one value a line); empty when every row can.
std::string unwritableRow(const std::vector<FileEntry>& rows);

// The text of a list file holding rows, keeping the sections and keys of existing (the file's
// current text) that the list does not use. Written as UTF-8; a value with blanks at an edge, or
// one that is itself in double quotes, is written in double quotes so that it reads back whole.
// Nothing (nullopt) when unwritableRow refuses the rows: a value never spills onto a line of its
// own.
std::optional<std::string> formatList(const std::string& existing,
                                      const std::vector<FileEntry>& rows);

// The list of a list file's content as readWholeFile gave it: a missing file is an empty list,
// one that could not be read an empty, unreadable list whose notice says why (and no more).
LoadedList listOfContent(const platform::Result<std::string>& content);

// What the notice of an unreadable list adds: that the file is left as it is, and where this
// session's list comes from and goes instead: readInstead, or (when empty) another file.
std::string unreadableListNote(const std::string& readInstead);

// Loads the list file at path; a missing file is an empty list, an unreadable one an empty,
// unreadable list with a notice.
LoadedList loadListFile(const std::string& path);

// Saves rows to the list file at path, all at once: on failure (rows unwritableRow refuses
// included) the old file stays whole.
[[nodiscard]] platform::MaybeError saveListFile(const std::string& path,
                                                const std::vector<FileEntry>& rows);

}  // namespace core
