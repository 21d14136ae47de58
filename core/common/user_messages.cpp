/*
 * Gives UserMessages its default handling of notices. Each shows or asks with textNamingRow's
 * text, so the row prefix is added in one place. Rows not made are joined one per line as a
 * Warning's details.
 */
#include "core/common/user_messages.h"

#include "core/common/notice.h"

namespace core {

const char* messageTitleOf(MessageType type) {
    switch (type) {
        case MessageType::Warning:
            return "Warning";
        case MessageType::Error:
            return "Error";
        case MessageType::Information:
            return "Information";
        case MessageType::Confirmation:
            return "Confirm";
    }
    // Reached only by a value outside the four enumerators, which gets an empty title.
    return "";
}

void UserMessages::tell(const Notice& notice) {
    show(notice.type, MessageButtons::Ok, textNamingRow(notice));
}

RepeatAnswer UserMessages::askAboutRepeatOf(const Notice& notice, const std::string& question) {
    return askAboutRepeat(notice.type, textNamingRow(notice), question);
}

void UserMessages::tellRowsNotMade(const std::string& summary, const std::vector<Notice>& rows) {
    std::string details;
    for (const Notice& row : rows) details += (details.empty() ? "" : "\n") + textNamingRow(row);
    showWithDetails(MessageType::Warning, summary, details);
}

}  // namespace core
