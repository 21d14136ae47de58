#include "core/message_dialog.h"

#include "core/run_events.h"

namespace core {

void MessageDialog::tell(const Notice& notice) {
    show(notice.type, MessageButtons::Ok, notice.text);
}

RepeatAnswer MessageDialog::askAboutRepeatOf(const Notice& notice, const std::string& question) {
    return askAboutRepeat(notice.type, notice.text, question);
}

}  // namespace core
