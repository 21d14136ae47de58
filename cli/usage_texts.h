#pragma once

#include <CLI/CLI.hpp>
#include <cstddef>
#include <string>

namespace cli {

// The help of every verb, each option's description wrapped to the width the help is printed in
// (CLI11 would print it as one line however long).
class WrappingFormatter : public CLI::Formatter {
public:
    std::string make_option_desc(const CLI::Option* option) const override;
};

// The width the help wraps to: the terminal's when stdout is one, otherwise 80 columns.
std::size_t helpColumns();

// text broken at blanks into lines of at most width characters (a longer word stays whole).
std::string wrapText(const std::string& text, std::size_t width);

// What was wrong with a command line, said in this program's words rather than the parser's:
// "--size needs a value" for CLI11's "--size: 1 required TEXT:SIZE missing".
std::string usageProblemText(const CLI::ParseError& error);

}  // namespace cli
