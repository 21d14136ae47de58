#pragma once

#include <string>

namespace core {

// The text of a list file as UTF-8, whatever made it: UTF-8 with or without a byte-order mark,
// UTF-16LE or UTF-16BE with its mark, and Windows-1252 (lists written on Windows). Without a mark,
// every valid UTF-8 sequence reads as UTF-8 and only the bytes that are not part of one read as
// Windows-1252, so that one stray byte does not turn the UTF-8 names around it into mojibake.
std::string decodeListText(const std::string& bytes);

// True when decodeListText gives bytes back as they are: UTF-8 without a byte-order mark.
bool readsAsItStands(const std::string& bytes);

}  // namespace core
