#include "core/list/list_text_entries.h"

#include <algorithm>

namespace core {
namespace {

// What SimpleIni takes for blanks: line ends too, so that a section name may begin on the line
// after its '['.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isLineEndCharacter(char c) { return c == '\r' || c == '\n'; }
bool isCommentStart(char c) { return c == ';' || c == '#'; }

std::string_view withoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

ListTextEntries::ListTextEntries(std::string_view text) : m_text(text) {
    if (m_text.substr(0, 3) == "\xEF\xBB\xBF") m_at = 3;
    m_nextLf = std::min(m_text.find('\n', m_at), m_text.size());
    m_nextCr = std::min(m_text.find('\r', m_at), m_text.size());
    m_nextEquals = std::min(m_text.find('=', m_at), m_text.size());
    // The file's own comment: the comment lines from the text's first character on, up to the
    // first line that is not one (a blank line included).
    while (m_at < m_text.size() && isCommentStart(m_text[m_at])) {
        const std::size_t end = lineEnd(m_at);
        m_at = end == m_text.size() ? end : pastLineEnd(end);
    }
    m_firstEntryAt = m_at;
}

std::size_t ListTextEntries::nextOf(char c, std::size_t& found, std::size_t at) {
    // found is the first c at or after where it was last looked for, which lies before at: while
    // found is not behind at, it is also the first at or after at.
    if (found < at) found = std::min(m_text.find(c, at), m_text.size());
    return found;
}

std::size_t ListTextEntries::lineEnd(std::size_t at) {
    return std::min(nextOf('\n', m_nextLf, at), nextOf('\r', m_nextCr, at));
}

std::size_t ListTextEntries::pastLineEnd(std::size_t lineEnd) const {
    const bool crlf =
        m_text[lineEnd] == '\r' && lineEnd + 1 < m_text.size() && m_text[lineEnd + 1] == '\n';
    return lineEnd + (crlf ? 2 : 1);
}

std::optional<ListTextEntry> ListTextEntries::next() {
    const std::size_t begin = m_at;
    const std::size_t size = m_text.size();
    std::size_t at = m_at;  // a local the loops can keep in a register
    while (at < size) {
        while (at < size && isSpace(m_text[at])) ++at;
        if (at == size) break;
        if (isCommentStart(m_text[at])) {
            at = lineEnd(at);
            continue;
        }
        if (m_text[at] == '[') {
            ++at;
            while (at < size && isSpace(m_text[at])) ++at;
            const std::size_t nameBegin = at;
            while (at < size && m_text[at] != ']' && !isLineEndCharacter(m_text[at])) ++at;
            if (at == size || m_text[at] != ']') {
                m_section.reset();  // the line is skipped, yet it ends the section before it
                continue;
            }
            const std::string_view name =
                withoutTrailingBlanks(m_text.substr(nameBegin, at - nameBegin));
            at = lineEnd(at + 1);  // what follows the ']' on its line is not read
            m_section = name;
            m_at = at;
            return ListTextEntry{name, {}, {}, begin, at};
        }
        const std::size_t keyBegin = at;
        const std::size_t end = lineEnd(at);
        at = std::min(nextOf('=', m_nextEquals, at), end);
        if (at == end) continue;  // a line without '=' is no key
        if (at == keyBegin) {     // nor one without a name
            at = end;
            continue;
        }
        const std::string_view key = withoutTrailingBlanks(m_text.substr(keyBegin, at - keyBegin));
        ++at;
        while (at < end && (m_text[at] == ' ' || m_text[at] == '\t')) ++at;
        const std::size_t valueBegin = at;
        at = end;
        const std::string_view value =
            withoutTrailingBlanks(m_text.substr(valueBegin, at - valueBegin));
        if (at < size) at = pastLineEnd(at);
        m_at = at;
        return ListTextEntry{m_section, key, value, begin, at};
    }
    m_at = at;
    return std::nullopt;
}

}  // namespace core
