#include "core/list/list_text_encoding.h"

#include "platform/text_encoding.h"

namespace core {
namespace {

using platform::TextEncoding;

// Valid UTF-8 sequences as they are; each byte that does not belong to one, as Windows-1252.
std::string utf8OrWindows1252(const std::string& bytes) {
    std::string text;
    std::string stray;  // the current run of bytes that are not UTF-8
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = platform::utf8SequenceLength(bytes, at);
        if (length == 0) {
            // Only the first byte is taken: the next may begin a valid sequence of its own.
            stray += bytes[at++];
            continue;
        }
        if (!stray.empty()) {
            text += platform::utf8Of(stray, TextEncoding::Windows1252);
            stray.clear();
        }
        text.append(bytes, at, length);
        at += length;
    }
    return text + platform::utf8Of(stray, TextEncoding::Windows1252);
}

// ASCII is UTF-8 as it stands: most lists hold only ASCII, and this look is far quicker than a
// full check of the UTF-8.
bool isAscii(const std::string& bytes) {
    unsigned char any = 0;
    for (const char c : bytes) any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

bool startsWith(const std::string& bytes, const char* mark, std::size_t length) {
    return bytes.size() >= length && bytes.compare(0, length, mark, length) == 0;
}

}  // namespace

std::string decodeListText(const std::string& bytes) {
    // Marked UTF-8 stays UTF-8; a damaged sequence in it becomes U+FFFD, so that what is saved
    // again is valid UTF-8 and reads back the same.
    if (startsWith(bytes, "\xEF\xBB\xBF", 3)) {
        const std::string text = bytes.substr(3);
        return platform::isValidUtf8(text) ? text : platform::utf8Of(text, TextEncoding::Utf8);
    }
    if (startsWith(bytes, "\xFF\xFE", 2))
        return platform::utf8Of(bytes.substr(2), TextEncoding::Utf16LE);
    if (startsWith(bytes, "\xFE\xFF", 2))
        return platform::utf8Of(bytes.substr(2), TextEncoding::Utf16BE);
    if (readsAsItStands(bytes)) return bytes;
    return utf8OrWindows1252(bytes);
}

bool readsAsItStands(const std::string& bytes) {
    return !startsWith(bytes, "\xEF\xBB\xBF", 3) &&
           (isAscii(bytes) || platform::isValidUtf8(bytes));
}

}  // namespace core
