/*
 * Scans text left to right, turning each kMessageLineBreak into one line feed and copying every
 * other character unchanged.
 */
#include "core/common/message_line_break.h"

namespace core {

std::string withPlainLineBreaks(const std::string& text) {
    std::string plain;
    for (std::size_t at = 0; at < text.size();) {
        if (text.compare(at, kMessageLineBreak.size(), kMessageLineBreak) == 0) {
            plain += '\n';
            at += kMessageLineBreak.size();
        } else {
            plain += text[at++];
        }
    }
    return plain;
}

}  // namespace core
