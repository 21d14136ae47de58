/*
 * Puts a notice's text, naming its row, into message boxes: one box per notice, a repeat question,
 * or one warning whose details list every row not made.
 */
#include "core/message_dialog.h"

#include "core/creation_texts.h"
#include "core/run_events.h"

namespace core {

void MessageDialog::tell(const Notice& notice) {
    show(notice.type, MessageButtons::Ok, textNamingRow(notice));
}

RepeatAnswer MessageDialog::askAboutRepeatOf(const Notice& notice, const std::string& question) {
    return askAboutRepeat(notice.type, textNamingRow(notice), question);
}

void MessageDialog::tellRowsNotMade(const std::string& summary, const std::vector<Notice>& rows) {
    std::string details;
    // One line per row, with no leading line break.
    for (const Notice& row : rows) details += (details.empty() ? "" : "\n") + textNamingRow(row);
    showWithDetails(MessageType::Warning, summary, details);
}

}  // namespace core
