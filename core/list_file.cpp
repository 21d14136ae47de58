#include "core/list_file.h"

#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/amount_text.h"
#include "core/list_text_encoding.h"
#include "core/list_text_entries.h"
#include "platform/ascii_case.h"
#include "platform/whole_file.h"

namespace core {
namespace {

constexpr const char* kGeneral = "General";
constexpr const char* kFiles = "Files";
// The number of characters (code points) of a UTF-8 text.
std::size_t characterCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // not a continuation byte
    }));
}

using platform::lowerAscii;

// True when text begins with prefix, ASCII letters compared without case (as key names are).
bool startsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return lowerAscii(a) == lowerAscii(b); });
}

// True when a section or key name is name, ASCII letters compared without case.
bool isNamed(std::string_view text, std::string_view name) {
    return text.size() == name.size() && startsWithIgnoringAsciiCase(text, name);
}

bool isSection(const std::optional<std::string_view>& section, std::string_view name) {
    return section && isNamed(*section, name);
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isQuoted(std::string_view value) {
    return value.size() >= 2 && value.front() == '"' && value.back() == '"';
}

// The reader drops blanks at the edges of a value and one pair of double quotes around it; such
// a value goes in quotes to come back as it was.
std::string storedValue(const std::string& value) {
    if (!value.empty() && (isBlank(value.front()) || isBlank(value.back()) || isQuoted(value)))
        return '"' + value + '"';
    return value;
}

// A value as the Windows profile functions hand it over: without one pair of surrounding double
// quotes. It is kept whole: cut, it would name another file and be saved back so.
std::string profileValue(std::string_view raw) {
    if (isQuoted(raw)) raw = raw.substr(1, raw.size() - 2);
    return std::string(raw);
}

// A key's value as read; nothing for a missing key.
using KeyValue = std::optional<std::string_view>;

// A 32-bit integer, decimal or "0x" hexadecimal; anything else gives fallback.
int integerOf(const KeyValue& raw, int fallback) {
    if (!raw) return fallback;
    const std::optional<std::int64_t> number = parseAmount(profileValue(*raw));
    if (!number || *number < INT32_MIN || *number > INT32_MAX) return fallback;
    return static_cast<int>(*number);
}

// The five keys of a row, in the order of RowKeys::values.
constexpr std::string_view kRowKeys[] = {"ItemName", "ItemAmount", "ItemSize", "Attribute",
                                         "ItemCheck"};
enum RowKey { kName, kAmount, kUnit, kAttributes, kCheck };

// What the Files section holds for its rows, from one walk of its keys rather than five look-ups
// a row. A key reads as row i's when its name is a row key's (in any case) followed by i as
// std::to_string writes it, the name a look-up of that row asks for; a duplicated key reads as
// its first value, as the Windows profile functions read it.
struct RowKeys {
    // By row, made from the keys as they are read (the rows are most of what a read allocates);
    // empty texts and checked where a key is missing.
    std::vector<FileEntry> rows;
    std::vector<std::uint8_t> keysFound;  // by row, a bit for each key (1 << RowKey) already read
    int lastRow = -1;  // the highest row any key names in any number form (ItemName007: 7)
    int firstRowPastBound = -1;  // the first row a key names past what the keys allow, or -1
};

// The row a key's number names, written as std::to_string writes it; nullopt otherwise.
std::optional<int> plainRowNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 9 || (digits.size() > 1 && digits[0] == '0'))
        return std::nullopt;
    int row = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        row = row * 10 + (c - '0');
    }
    return row;
}

// The texts of a row by RowKey (ItemCheck is its check box).
constexpr std::string FileEntry::*kRowTexts[] = {
    &FileEntry::path, &FileEntry::amountText, &FileEntry::unitLetter, &FileEntry::attributeLetters};

// The row key whose name name begins with (in any case) and goes on past; nothing for other keys.
// The five names part at their first or fifth letter: only one can be it.
std::optional<RowKey> rowKeyNaming(std::string_view name) {
    if (name.size() <= 4) return std::nullopt;
    const char fifth = lowerAscii(name[4]);
    const RowKey key = lowerAscii(name[0]) == 'a' ? kAttributes
                       : fifth == 'n'             ? kName
                       : fifth == 'a'             ? kAmount
                       : fifth == 's'             ? kUnit
                                                  : kCheck;
    const std::string_view prefix = kRowKeys[key];
    if (name.size() <= prefix.size() || !startsWithIgnoringAsciiCase(name, prefix))
        return std::nullopt;
    return key;
}

// The rows' keys of the Files section of text, which holds filesKeys keys in all. The keys are read
// where they lie, not gathered first: on a list of 10,000 rows that would cost more than reading
// the text again.
RowKeys rowKeysOf(std::string_view text, std::size_t filesKeys) {
    RowKeys keys;
    // However many rows the file holds, each has a key; the rows between them load empty.
    const std::int64_t bound = std::min<std::int64_t>(
        INT32_MAX, static_cast<std::int64_t>(filesKeys) + kEmptyRowAllowance);
    const auto pastBound = [&keys](int row) {
        if (keys.firstRowPastBound < 0 || row < keys.firstRowPastBound)
            keys.firstRowPastBound = row;
    };
    keys.rows.reserve(filesKeys / std::size(kRowKeys) + 1);  // what a saved list needs
    keys.keysFound.reserve(keys.rows.capacity());
    // The keys come in the order they were read: the first one seen is the first value.
    ListTextEntries entries(text);
    while (const std::optional<ListTextEntry> entry = entries.next()) {
        if (entry->isSection() || !isSection(entry->section, kFiles)) continue;
        const std::string_view name = entry->key;
        const std::string_view value = entry->value;
        if (const std::optional<RowKey> key = rowKeyNaming(name)) {
            const int which = *key;
            const std::string_view digits = name.substr(kRowKeys[which].size());
            const std::optional<int> row = plainRowNumber(digits);
            const std::optional<std::int64_t> anyForm =
                row ? std::optional<std::int64_t>(*row) : parseAmount(std::string(digits));
            if (anyForm && *anyForm >= 0 && *anyForm < bound)
                keys.lastRow = std::max(keys.lastRow, static_cast<int>(*anyForm));
            if (row && *row >= bound) pastBound(*row);
            if (row && *row < bound) {
                const auto at = static_cast<std::size_t>(*row);
                if (at >= keys.rows.size()) {
                    keys.rows.resize(at + 1);
                    keys.keysFound.resize(at + 1);
                }
                const auto bit = static_cast<std::uint8_t>(1U << which);
                if (!(keys.keysFound[at] & bit)) {
                    keys.keysFound[at] |= bit;
                    FileEntry& made = keys.rows[at];
                    if (which == kCheck)
                        made.checked = integerOf(value, 1) != 0;
                    else
                        made.*kRowTexts[which] = profileValue(value);
                }
            }
        }
    }
    return keys;
}

// text with every NUL ending its line: what follows a NUL up to the line's end is dropped, as the
// Windows profile functions drop it, and the lines after it are still read.
std::string withNulsEndingTheirLines(std::string text) {
    if (text.find('\0') == std::string::npos) return text;
    std::string kept;
    kept.reserve(text.size());
    bool dropping = false;
    for (const char c : text) {
        if (c == '\n' || c == '\r')
            dropping = false;
        else if (c == '\0')
            dropping = true;
        if (!dropping) kept += c;
    }
    return kept;
}

// True for the text of a binary file rather than of a list: it holds NULs and more than one
// character in twenty is a control character other than a tab, a line end or a NUL. NULs alone,
// in a value or in a zero-filled block that a crash left, are read around; a list this program
// wrote holds no NUL, so it always reads back.
bool looksBinary(const std::string& text) {
    if (text.find('\0') == std::string::npos) return false;
    std::size_t characters = 0;
    std::size_t controls = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
        ++characters;
        const bool c1 = byte == 0xC2 && at + 1 < text.size() &&
                        static_cast<unsigned char>(text[at + 1]) < 0xA0;  // U+0080-U+009F
        if (c1 || (byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n' && byte != 0) ||
            byte == 0x7F)
            ++controls;
    }
    return controls * 20 > characters;
}

// The text of a list file as its sections and keys are read from it: decoded, each NUL ending its
// line. Bytes that read as they stand (most lists) are read where they are, not copied.
class ListText {
public:
    explicit ListText(const std::string& bytes) {
        if (readsAsItStands(bytes) && bytes.find('\0') == std::string::npos) {
            m_text = bytes;
            m_blank = isBlank(m_text);
        } else {
            std::string decoded = decodeListText(bytes);
            m_binary = looksBinary(decoded);
            m_blank = isBlank(decoded);
            m_decoded = withNulsEndingTheirLines(std::move(decoded));
            m_text = m_decoded;
        }
    }
    ListText(const ListText&) = delete;
    ListText& operator=(const ListText&) = delete;

    // The bytes of a binary file: no list's text.
    bool binary() const { return m_binary; }
    // Nothing but blanks and line ends (NULs are something).
    bool blank() const { return m_blank; }
    std::string_view text() const { return m_text; }

private:
    static bool isBlank(std::string_view text) {
        return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
    }

    std::string m_decoded;
    std::string_view m_text;
    bool m_binary = false;
    bool m_blank = false;
};

// What a list's text holds for the list, besides its rows.
struct ListKeys {
    bool any = false;           // a section or a key; text with neither, but not blank, is no list
    KeyValue itemsAmount;       // the first General/ItemsAmount
    std::size_t filesKeys = 0;  // the keys of the Files section, rows' keys or not
};

ListKeys listKeysOf(std::string_view text) {
    ListKeys keys;
    ListTextEntries entries(text);
    while (const std::optional<ListTextEntry> entry = entries.next()) {
        keys.any = true;
        if (entry->isSection()) continue;
        if (isSection(entry->section, kFiles))
            ++keys.filesKeys;
        else if (!keys.itemsAmount && isSection(entry->section, kGeneral) &&
                 isNamed(entry->key, "ItemsAmount"))
            keys.itemsAmount = entry->value;
    }
    return keys;
}

}  // namespace

LoadedList parseList(const std::string& bytes) {
    LoadedList list;
    const ListText listText(bytes);
    const ListKeys listKeys = listText.binary() ? ListKeys() : listKeysOf(listText.text());
    if (listText.binary() || (!listKeys.any && !listText.blank())) {
        list.unreadable = true;
        list.notice = "The file list holds nothing this program can read";
        return list;
    }
    const int named = integerOf(listKeys.itemsAmount, 0);
    RowKeys keys = rowKeysOf(listText.text(), listKeys.filesKeys);
    const int withKeys = keys.lastRow + 1;
    const int count =
        static_cast<int>(std::min<std::int64_t>(named, std::int64_t{withKeys} + kMissingRowLimit));
    if (named > count) {
        // Rows without a key hold nothing: no row of the file is lost when Close saves the count.
        list.notice = "The list names " + std::to_string(named) + " files but holds keys for " +
                      std::to_string(withKeys) + "; the first " + std::to_string(count) +
                      " were loaded, and Close saves those " + std::to_string(count);
    }
    // Rows that are in the file but not loaded: the first of them is named.
    std::string notLoaded;
    if (keys.firstRowPastBound >= 0 && keys.firstRowPastBound < named)
        notLoaded = "row " + std::to_string(keys.firstRowPastBound + 1) +
                    " lies past the rows before it, far beyond what the file holds";
    // The rows are loaded where they were made: those past the count dropped, those the file
    // has no key for added empty, those holding too long a value taken out.
    std::vector<FileEntry>& rows = keys.rows;
    rows.resize(static_cast<std::size_t>(std::max(count, 0)));
    std::size_t kept = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FileEntry& entry = rows[i];
        const std::size_t longest =
            std::max({characterCount(entry.path), characterCount(entry.amountText),
                      characterCount(entry.unitLetter), characterCount(entry.attributeLetters)});
        if (longest > kLongestValue) {
            if (notLoaded.empty())
                notLoaded = "row " + std::to_string(i + 1) + " holds a value of " +
                            std::to_string(longest) + " characters, more than the " +
                            std::to_string(kLongestValue) + " this program keeps";
            list.inPart = true;
            continue;
        }
        if (kept != i) rows[kept] = std::move(rows[i]);
        ++kept;
    }
    rows.resize(kept);
    list.rows = std::move(rows);
    if (!notLoaded.empty()) {
        list.inPart = true;
        list.notice = (list.notice.empty() ? "" : list.notice + ".\n\r") +
                      "The list could not be loaded whole: " + notLoaded +
                      ", and is not loaded.\n\rThe file is left as it is: a changed list is "
                      "saved to another file at Close";
    }
    return list;
}

namespace {

// A line break or a NUL would end a value's line early, and what followed could read as a key
// or a section of its own.
bool fitsOnOneLine(const std::string& value) {
    return std::none_of(value.begin(), value.end(),
                        [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

// The text of existing without the Files section's entries, for SimpleIni to write the other
// sections back from (a list's own rows would cost it most of the save); nothing when existing
// holds something but no section or key (a file in a form this reader does not know). Where
// entries were left out a blank line takes their place: it ends the line of a section header
// before them, and keeps a comment after them from joining the file's own comment above (one line
// feed alone would make a CRLF of a lone CR there).
std::optional<std::string> withoutFilesSection(const std::string& existing) {
    const ListText listText(existing);
    if (listText.binary()) return std::nullopt;
    const std::string_view text = listText.text();
    ListTextEntries entries(text);
    std::string kept(text.substr(0, entries.firstEntryAt()));
    bool any = false;
    bool leftOut = false;
    while (const std::optional<ListTextEntry> entry = entries.next()) {
        any = true;
        if (isSection(entry->section, kFiles)) {
            leftOut = true;
            continue;
        }
        if (leftOut) kept += "\n\n";
        kept.append(text.substr(entry->begin, entry->end - entry->begin));
        leftOut = false;
    }
    if (!any && !listText.blank()) return std::nullopt;
    return kept;
}

// Writes rows into the list text existing; false, with nothing written, when existing holds
// something but no section or key. The Files section comes last, where SimpleIni puts a section
// it makes anew, and in the form it writes one.
bool formatOnto(const std::string& existing, const std::vector<FileEntry>& rows,
                std::string& text) {
    const std::optional<std::string> others = withoutFilesSection(existing);
    if (!others) return false;
    CSimpleIniA ini;
    ini.SetUnicode(false);
    ini.SetMultiKey(true);
    ini.SetSpaces(false);
    ini.LoadData(*others);
    ini.Delete(kGeneral, "ItemsAmount");
    ini.SetValue(kGeneral, "ItemsAmount", std::to_string(rows.size()).c_str());
    text.clear();
    ini.Save(text);
    if (rows.empty()) return true;
    // Two line ends part it from the section before, as SimpleIni parts its sections.
    text += SI_NEWLINE_A SI_NEWLINE_A "[Files]" SI_NEWLINE_A;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string n = std::to_string(i);
        const auto put = [&](std::string_view key, const std::string& value) {
            text += key;
            text += n;
            text += '=';
            text += storedValue(value);
            text += SI_NEWLINE_A;
        };
        const FileEntry& row = rows[i];
        put(kRowKeys[kName], row.path);
        put(kRowKeys[kAmount], row.amountText);
        put(kRowKeys[kUnit], row.unitLetter);
        put(kRowKeys[kAttributes], row.attributeLetters);
        put(kRowKeys[kCheck], row.checked ? "1" : "0");
    }
    return true;
}

}  // namespace

std::string unwritableRow(const std::vector<FileEntry>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FileEntry& row = rows[i];
        for (const std::string* value :
             {&row.path, &row.amountText, &row.unitLetter, &row.attributeLetters}) {
            if (!fitsOnOneLine(*value)) {
                return "Row " + std::to_string(i + 1) +
                       " holds a line break or a NUL character, which the list file cannot hold";
            }
        }
    }
    return {};
}

std::optional<std::string> formatList(const std::string& existing,
                                      const std::vector<FileEntry>& rows) {
    if (!unwritableRow(rows).empty()) return std::nullopt;
    std::string text;
    if (!formatOnto(existing, rows, text)) formatOnto("", rows, text);
    return text;
}

LoadedList listOfContent(const platform::Result<std::string>& content) {
    LoadedList list;
    if (content.ok()) {
        list = parseList(content.value());
    } else if (content.error().kind != platform::OsError::Kind::Missing) {
        list.unreadable = true;
        list.notice = "The file list could not be read: " + content.error().describe();
    }
    return list;
}

std::string unreadableListNote(const std::string& readInstead) {
    if (readInstead.empty())
        return ".\n\rIt is left as it is: this session's list will be saved to another file.";
    return ".\n\rIt is left as it is: the list saved in its stead, \"" + readInstead +
           "\", is the list until it can be read again.";
}

LoadedList loadListFile(const std::string& path) {
    LoadedList list = listOfContent(platform::readWholeFile(path));
    if (list.unreadable) list.notice += unreadableListNote("");
    return list;
}

platform::MaybeError saveListFile(const std::string& path, const std::vector<FileEntry>& rows) {
    // A list that cannot be read is never replaced: what it holds would be lost.
    const platform::Result<std::string> old = platform::readWholeFile(path);
    if (!old.ok() && old.error().kind != platform::OsError::Kind::Missing) return old.error();
    if (const std::string problem = unwritableRow(rows); !problem.empty()) {
        return platform::OsError{platform::OsError::Operation::Write,
                                 platform::OsError::Kind::Other, path, problem};
    }
    std::string text;
    if (!formatOnto(old.ok() ? old.value() : "", rows, text)) {
        return platform::OsError{platform::OsError::Operation::Replace,
                                 platform::OsError::Kind::Other, path,
                                 "It holds nothing this program can read"};
    }
    return platform::replaceFileAtomically(path, text);
}

}  // namespace core
