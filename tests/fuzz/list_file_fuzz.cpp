// libFuzzer target: any bytes as a list file must load without crashing, hanging or running out
// of memory, and what loads must save and load back to the same rows. The same bytes cut into
// row values (at each 0xFF, which UTF-8 never holds) must either be refused for a line break or
// a NUL, or be written as lines that read back to exactly those rows. Bytes that are a text as
// they stand must be read as SimpleIni reads them, and saved as SimpleIni saved them when it
// held the whole list.
#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/list/list_file.h"
#include "core/list/list_text_encoding.h"
#include "core/list/list_text_entries.h"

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

std::string folded(std::string_view name) {
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// A section's keys by name without case, each name's values in the order they were read.
using SectionKeys = std::map<std::string, std::vector<std::string>>;

SectionKeys keysInTheLibrary(const CSimpleIniA& ini, const char* section) {
    SectionKeys keys;
    if (const CSimpleIniA::TKeyVal* held = ini.GetSection(section))
        for (const auto& [key, value] : *held) keys[folded(key.pItem)].push_back(value);
    return keys;
}

SectionKeys keysOfTheReader(std::string_view text, std::string_view section) {
    SectionKeys keys;
    core::ListTextEntries entries(text);
    while (const std::optional<core::ListTextEntry> entry = entries.next())
        if (!entry->isSection() && entry->section && folded(*entry->section) == folded(section))
            keys[folded(entry->key)].push_back(std::string(entry->value));
    return keys;
}

// The list's text as SimpleIni wrote it when it held all of it: loaded whole, the rows (values
// that need no quotes) and the count set anew.
std::string savedByTheLibrary(const std::string& text, const std::vector<core::FileEntry>& rows) {
    CSimpleIniA ini;
    ini.SetMultiKey(true);
    ini.SetSpaces(false);
    ini.LoadData(text);
    ini.Delete("Files", nullptr);
    ini.Delete("General", "ItemsAmount");
    ini.SetValue("General", "ItemsAmount", std::to_string(rows.size()).c_str());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string n = std::to_string(i);
        ini.SetValue("Files", ("ItemName" + n).c_str(), rows[i].path.c_str());
        ini.SetValue("Files", ("ItemAmount" + n).c_str(), rows[i].amountText.c_str());
        ini.SetValue("Files", ("ItemSize" + n).c_str(), rows[i].unitLetter.c_str());
        ini.SetValue("Files", ("Attribute" + n).c_str(), rows[i].attributeLetters.c_str());
        ini.SetValue("Files", ("ItemCheck" + n).c_str(), rows[i].checked ? "1" : "0");
    }
    std::string saved;
    ini.Save(saved);
    return saved;
}

// Text that is read as it stands (UTF-8, no mark, no NUL) is read and saved as the library does.
void readAndSavedAsTheLibraryDoes(const std::string& bytes) {
    if (bytes.find('\0') != std::string::npos || bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ||
        core::decodeListText(bytes) != bytes)
        return;
    CSimpleIniA ini;
    ini.SetMultiKey(true);
    ini.LoadData(bytes);
    for (const char* section : {"Files", "General"})
        if (keysInTheLibrary(ini, section) != keysOfTheReader(bytes, section)) std::abort();
    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    if (sections.empty() != !core::ListTextEntries(bytes).next().has_value()) std::abort();
    const std::string existing =
        sections.empty() && bytes.find_first_not_of(" \t\r\n") != std::string::npos ? "" : bytes;
    const std::vector<std::vector<core::FileEntry>> rowSets = {
        {}, {{"/f/a.bin", "1", "K", "A", true}, {"/f/b.bin", "-2", "B", "", false}}};
    for (const std::vector<core::FileEntry>& rows : rowSets)
        if (core::formatList(bytes, rows) != savedByTheLibrary(existing, rows)) std::abort();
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
    readAndSavedAsTheLibraryDoes(bytes);

    writtenRowsReadBack(bytes);
    return 0;
}
