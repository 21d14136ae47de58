// libFuzzer target: any bytes as a list file must load without crashing, hanging or running out
// of memory, and what loads must save and load back to the same rows. The same bytes cut into
// row values (at each 0xFF, which UTF-8 never holds) must either be refused for a line break or
// a NUL, or be written as lines that read back to exactly those rows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/list_file.h"
#include "core/list_text_encoding.h"

namespace {

// A value a line-based file can hold: no line break or NUL. Blanks at its edges and surrounding
// quotes must come back too.
bool keepsInAFile(const std::string& value) {
    return value.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

void expectSame(const std::string& before, const std::string& after) {
    if (keepsInAFile(before) && before != after) std::abort();
}

void expectSameRows(const std::vector<core::FileEntry>& before,
                    const std::vector<core::FileEntry>& after) {
    if (after.size() != before.size()) std::abort();
    for (std::size_t i = 0; i < before.size(); ++i) {
        const core::FileEntry& a = before[i];
        const core::FileEntry& b = after[i];
        expectSame(a.path, b.path);
        expectSame(a.amountText, b.amountText);
        expectSame(a.unitLetter, b.unitLetter);
        expectSame(a.attributeLetters, b.attributeLetters);
        if (a.checked != b.checked) std::abort();
    }
}

// Rows made of the pieces of bytes between 0xFF bytes, four values a row.
std::vector<core::FileEntry> rowsOfPieces(const std::string& bytes) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\xFF', start)) != std::string::npos; start = end + 1)
        pieces.push_back(bytes.substr(start, end - start));
    pieces.push_back(bytes.substr(start));
    std::vector<core::FileEntry> rows;
    for (std::size_t i = 0; i + 4 <= pieces.size(); i += 4)
        rows.push_back({pieces[i], pieces[i + 1], pieces[i + 2], pieces[i + 3], i % 8 == 0});
    return rows;
}

// A value as the window hands it over: valid UTF-8 (it comes from a QString) that fits the
// reader's buffer.
bool windowValue(const std::string& value) {
    return value.size() <= 2047 && core::decodeListText(value) == value;
}

void writtenRowsReadBack(const std::string& bytes) {
    const std::vector<core::FileEntry> rows = rowsOfPieces(bytes);
    for (const core::FileEntry& row : rows) {
        for (const std::string* value :
             {&row.path, &row.amountText, &row.unitLetter, &row.attributeLetters})
            if (!windowValue(*value)) return;
    }
    bool breaksALine = false;
    for (const core::FileEntry& row : rows)
        breaksALine = breaksALine || !keepsInAFile(row.path) || !keepsInAFile(row.amountText) ||
                      !keepsInAFile(row.unitLetter) || !keepsInAFile(row.attributeLetters);
    const std::optional<std::string> text = core::formatList("", rows);
    if (text.has_value() == breaksALine) std::abort();
    if (!text) return;
    // Only the two sections start a line with '['; no NUL is written.
    if (text->find('\0') != std::string::npos) std::abort();
    int headers = (*text)[0] == '[' ? 1 : 0;
    for (std::size_t at = text->find('\n'); at != std::string::npos; at = text->find('\n', at + 1))
        headers += at + 1 < text->size() && (*text)[at + 1] == '[' ? 1 : 0;
    if (headers != (rows.empty() ? 1 : 2)) std::abort();
    if (core::parseList(*text).rows != rows) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const core::LoadedList loaded = core::parseList(bytes);
    // Rows past the keys load empty only so far: the list stays about as long as its text.
    if (loaded.rows.size() >
        bytes.size() + static_cast<std::size_t>(core::kEmptyRowAllowance + core::kMissingRowLimit))
        std::abort();

    const std::optional<std::string> saved = core::formatList(bytes, loaded.rows);
    if (!saved) std::abort();  // what was read from lines fits on lines
    expectSameRows(loaded.rows, core::parseList(*saved).rows);

    writtenRowsReadBack(bytes);
    return 0;
}
