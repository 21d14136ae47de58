#pragma once

#include <cstddef>
#include <string>

namespace platform {

// The encodings a list file may come in.
enum class TextEncoding { Utf8, Utf16LE, Utf16BE, Windows1252 };

// bytes, in encoding, as UTF-8; what does not convert becomes U+FFFD. Empty when bytes are.
std::string utf8Of(const std::string& bytes, TextEncoding encoding);

// True when bytes are valid UTF-8 throughout.
bool isValidUtf8(const std::string& bytes);

// The length of the valid UTF-8 sequence that starts at bytes[at]; 0 when none starts there.
std::size_t utf8SequenceLength(const std::string& bytes, std::size_t at);

}  // namespace platform
