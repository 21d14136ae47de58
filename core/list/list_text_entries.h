#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace core {

// One section header or key of a list file's text.
struct ListTextEntry {
    // The section the entry is in (for a header, the one it names), as written. Nothing for a key
    // after a line that opens a section name without closing it ("[Files"): SimpleIni files such
    // keys under a name made of that line and what follows it, which no list section has.
    std::optional<std::string_view> section;
    std::string_view key;    // empty for a section header
    std::string_view value;  // without blanks at its edges
    // The text the entry was read from, with the blank, comment and unread lines before it: a
    // text left without some entries' spans still reads as the others did.
    std::size_t begin = 0;
    std::size_t end = 0;

    bool isSection() const { return key.empty(); }
};

// Reads the section headers and keys of a list file's text one at a time, by the rules SimpleIni
// reads it by (SimpleIni still writes the sections the list does not use back): without the
// library's case-insensitive map of every key, which costs a list of 10,000 rows most of its
// reading time. The text must hold no NUL and outlive the reader.
class ListTextEntries {
public:
    explicit ListTextEntries(std::string_view text);

    // Where the first entry's span begins: past a UTF-8 byte-order mark and the comment lines at
    // the top of the text, which SimpleIni keeps as the file's own comment.
    std::size_t firstEntryAt() const { return m_firstEntryAt; }

    // The next entry, or nothing after the last one.
    std::optional<ListTextEntry> next();

private:
    // The first c at or after at, or the text's size, kept in found: each c is looked for once,
    // with memchr, however many lines the text holds.
    std::size_t nextOf(char c, std::size_t& found, std::size_t at);
    std::size_t lineEnd(std::size_t at);
    std::size_t pastLineEnd(std::size_t lineEnd) const;

    std::string_view m_text;
    std::size_t m_at = 0;
    std::size_t m_nextLf = 0;
    std::size_t m_nextCr = 0;
    std::size_t m_nextEquals = 0;
    std::size_t m_firstEntryAt = 0;
    std::optional<std::string_view> m_section{std::string_view()};  // keys before any header
};

}  // namespace core
