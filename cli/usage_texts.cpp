/*
 * Formats the command line's help and error texts. wrapText breaks a string at blanks, and
 * WrappingFormatter passes CLI11's own option description through it at a width worked out from
 * helpColumns. usageProblemText shortens one kind of parser error and returns any other unchanged.
 */
#include "cli/usage_texts.h"

#include <algorithm>

#include "platform/terminal.h"

namespace cli {

std::size_t helpColumns() {
    return platform::terminalColumns(platform::StandardStream::Output).value_or(80);
}

std::string wrapText(const std::string& text, std::size_t width) {
    std::string wrapped;
    std::size_t lineLength = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t wordEnd = std::min(text.find(' ', at), text.size());
        const std::size_t length = wordEnd - at;
        // A word that would pass width starts a new line, and the first word of a line is never
        // split. With width 10, "aaaa bbbbbb" gives 4+1+6=11, so bbbbbb moves down.
        if (lineLength > 0 && lineLength + 1 + length > width) {
            wrapped += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            wrapped += ' ';
            ++lineLength;
        }
        wrapped.append(text, at, length);
        lineLength += length;
        at = wordEnd + 1;
    }
    return wrapped;
}

std::string WrappingFormatter::make_option_desc(const CLI::Option* option) const {
    // The description starts after the name column and ends one column short of the edge.
    const std::size_t columns = helpColumns();
    // Fewer than 21 spare columns falls back to 20; 80 columns with a 30-column name column give
    // 80-30-1=49.
    const std::size_t width =
        columns > get_column_width() + 21 ? columns - get_column_width() - 1 : 20;
    return wrapText(CLI::Formatter::make_option_desc(option), width);
}

std::string usageProblemText(const CLI::ParseError& error) {
    const std::string what = error.what();
    // ArgumentMismatch: "--size: 1 required TEXT:SIZE missing".
    const std::size_t colon = what.find(": ");
    // Rewritten only when the text ends in " missing"; the size check keeps the compare within the
    // string.
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) && colon != std::string::npos &&
        what.size() > 8 && what.compare(what.size() - 8, 8, " missing") == 0)
        return what.substr(0, colon) + " needs a value";
    return what;
}

}  // namespace cli
