#include "core/common/user_messages.h"

#include "core/common/notice.h"

namespace core {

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
