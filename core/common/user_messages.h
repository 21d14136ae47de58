#pragma once

#include <string>
#include <vector>

#include "core/common/message_line_break.h"

namespace core {

struct Notice;

enum class MessageType { Warning, Error, Information, Confirmation };
// YesNo: Enter answers No (every such question of the list deletes rows on Yes). YesNoDefaultYes:
// Enter answers Yes, for a question whose Yes destroys nothing (make a missing folder).
enum class MessageButtons { Ok, YesNo, YesNoDefaultYes };
enum class MessageAnswer { Ok, Yes, No };

// The title of a message box of type, the same in every window: "Warning", "Error",
// "Information", "Confirm".
const char* messageTitleOf(MessageType type);

// The answers to a box about a refusal of a kind already shown in the same run.
enum class RepeatAnswer {
    GoOnShowing,  // go on, and show the next one of the kind too
    GoOnQuietly,  // go on without asking again about the kind; the end lists them
    StopBatch,    // make no more rows
};

// The standard modal message box, behind an interface so that tests can answer it.
class UserMessages {
public:
    virtual ~UserMessages() = default;
    virtual MessageAnswer show(MessageType type, MessageButtons buttons,
                               const std::string& text) = 0;

    // A message the creation commands hand over with what it is about (core/common/notice.h). A
    // window shows its text as any message; a front end that names files itself reads the rest.
    virtual void tell(const Notice& notice);

    // A refusal of a kind shown before in the run: text, then question, offering to stop the
    // batch or to go on without asking again about that kind. A front end that asks nothing (the
    // command line) shows text as any message and goes on showing.
    virtual RepeatAnswer askAboutRepeat(MessageType type, const std::string& text,
                                        const std::string& /*question*/) {
        show(type, MessageButtons::Ok, text);
        return RepeatAnswer::GoOnShowing;
    }
    // The same for a typed notice; a window asks with its text.
    virtual RepeatAnswer askAboutRepeatOf(const Notice& notice, const std::string& question);

    // The end of a batch that did not make some of its rows: summary, and a notice for each row
    // not made (NoticeKind::RowsNotMade), each naming its row. The window shows the rows as the
    // summary's details.
    virtual void tellRowsNotMade(const std::string& summary, const std::vector<Notice>& rows);

    // A message with a long list behind it: text in the box, details one click away. A front end
    // without such a box shows both as one message.
    virtual void showWithDetails(MessageType type, const std::string& text,
                                 const std::string& details) {
        show(type, MessageButtons::Ok, text + kMessageLineBreak + details);
    }
};

}  // namespace core
