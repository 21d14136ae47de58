#pragma once

#include <string>

namespace core {

// The line break of the program's message texts: a line feed and then a carriage return, as the
// window's boxes have always been given them.
inline const std::string kMessageLineBreak = "\n\r";

// text with each kMessageLineBreak as one line feed, for a front end that shows it elsewhere
// than in a box (a terminal).
std::string withPlainLineBreaks(const std::string& text);

}  // namespace core
