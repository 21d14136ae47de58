#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/common/user_messages.h"
#include "core/list/file_list_rows.h"
#include "core/run/command_context.h"
#include "core/run/run_events.h"

namespace core {

// "Create File(s)": writes the file of every checked row in turn, each with its own size, unit
// and attributes and the fill field's character, and highlights the row written last. A row whose
// file exists while overwrite is off (asked anew for every row), whose target is not a file or
// cannot be made (its folder missing or not writable, its drive full or read-only), or whose
// definition is unusable, is refused and skipped, as BatchRefusals tells; STOP or an I/O error
// while writing ends the run. After STOP the row made last keeps the highlight and the front end
// is told what STOP cut (RunFrontEnd::showStopped); after an error the checked rows not made are
// listed at the end. Files whose attributes could not be set are listed in one warning
// at the end. The front end keeps responsive between files too, and is idle again afterwards.
// While it runs, the front end is told what is left to write (RunFrontEnd::followRunLeft).
void runBatchCommand(CommandContext& context, BatchRows& rows,
                     const std::function<bool()>& overwrite);

// How a batch tells the user about the rows it cannot make. The first refusal of each kind is a
// box of its own, with the text the single-file command shows after the row's name; a later one
// of that kind asks whether to stop the batch or to go on without asking again about the kind.
// When some refusals were not shown, the user stopped the batch from such a box, or a write
// error ended it before later rows, one box at the end lists every row not made in its details
// (UserMessages::tellRowsNotMade). A front end that does not ask (UserMessages's default) gets
// every refusal as a message of its own and no list at the end.
class BatchRefusals {
public:
    struct Refusal {
        std::string kind;  // refusals for the same reason share it
        MessageType type = MessageType::Error;
        std::string text;     // the first box's text
        std::string rowText;  // the same, naming its row: for later boxes and the end's list
        NoticeKind noticeKind = NoticeKind::Other;  // what a front end is told it is about
        std::string path;
        int row = -1;
        // An unchecked row, told of all the same: it is not among the rows not made.
        bool rowUnchecked = false;
    };

    explicit BatchRefusals(UserMessages& dialogs) : m_dialogs(dialogs) {}

    // Tells about a refused row; false when the user chose to stop the batch.
    bool refuse(const Refusal& refusal);
    // A checked row the batch did not reach because the user stopped it; index from 0.
    void notReached(int index, const std::string& path);
    // Notes the row (from 1) the user stopped the batch at.
    void stoppedAt(int row) { m_stoppedAtRow = row; }
    // The write error (its notice, already told) that ended the batch at its row: the row heads
    // the end's list, and the checked rows after it are listed as not reached.
    void endedByError(const Notice& failure);

    // The end's box, when one is due.
    void showSummary();

private:
    UserMessages& m_dialogs;
    std::set<std::string> m_shownKinds;
    std::set<std::string> m_quietKinds;
    std::vector<Notice> m_notMade;  // every refused or unreached row, naming it
    bool m_someHidden = false;
    int m_stoppedAtRow = 0;
    int m_errorAtRow = 0;  // from 1; 0 when no write error ended the batch
};

}  // namespace core
