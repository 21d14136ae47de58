#pragma once

#include <string>

namespace core {

// The text of a list file as UTF-8, whatever made it: UTF-8 with or without a byte-order mark,
// UTF-16LE or UTF-16BE with its mark, and any other bytes read as Windows-1252 (lists written
// on Windows).
std::string decodeListText(const std::string& bytes);

}  // namespace core
