#include "core/batch_command.h"

#include <optional>
#include <string>
#include <vector>

#include "core/amount_text.h"
#include "core/attribute_letters.h"
#include "core/checked_rows_size.h"
#include "core/creation_texts.h"
#include "core/file_run.h"
#include "core/size_unit.h"
#include "platform/code_page.h"
#include "platform/path_parts.h"

namespace core {
namespace {

std::string rowName(int index) { return "Row " + std::to_string(index + 1); }

// "Row 2 (path): " + text, for a text that does not name the row's file.
std::string rowText(int index, const std::string& path, const std::string& text) {
    return rowSubject(index, path) + ": " + text;
}

// A line of the end's list of rows not made; text names the row.
Notice rowNotMade(int index, const std::string& path, std::string text) {
    Notice line{NoticeKind::RowsNotMade, MessageType::Warning, std::move(text), path, index};
    line.textNamesRow = true;
    return line;
}

// A refusal whose text the single-file command shows as it is (kept texts): the first box keeps
// it, the later ones and the list name the row.
BatchRefusals::Refusal keptTextRefusal(std::string kind, NoticeKind noticeKind, MessageType type,
                                       int index, const std::string& path,
                                       const std::string& text) {
    return {std::move(kind), type, text, rowText(index, path, text), noticeKind, path, index};
}

// A refusal by the system, whose text names the file itself: every box names the row.
BatchRefusals::Refusal systemRefusal(NoticeKind noticeKind, int index, const std::string& path,
                                     const platform::OsError& error) {
    const std::string text = rowName(index) + ": " + error.describe();
    return {"system " + std::to_string(static_cast<int>(error.kind)) + " " +
                std::to_string(static_cast<int>(error.operation)),
            MessageType::Error,
            text,
            text,
            noticeKind,
            path,
            index};
}

// "File Allready Exist !!" for an unchecked row, which names the row and says it is unchecked:
// the batch would not have made it anyway.
BatchRefusals::Refusal uncheckedRowExistsRefusal(int index, const std::string& path) {
    const std::string text =
        std::string(kFileExistsText) + "\n\r" + uncheckedRowText(rowSubject(index, path));
    BatchRefusals::Refusal refusal{"file exists, row unchecked",
                                   MessageType::Error,
                                   text,
                                   text,
                                   NoticeKind::FileExists,
                                   path,
                                   index};
    refusal.rowUnchecked = true;
    return refusal;
}

// The size in bytes of a row, or why it has none.
std::optional<std::int64_t> rowTotal(const FileEntry& entry, int index,
                                     BatchRefusals::Refusal& problem) {
    const auto refused = [&](const char* kind, std::string text) {
        problem = {
            kind, MessageType::Error, text, std::move(text), NoticeKind::SizeUnusable, entry.path,
            index};
        return std::nullopt;
    };
    if (entry.path.empty()) return refused("no file name", rowName(index) + " has no file name");
    if (platform::isOtherSystemPath(entry.path))
        return refused("other system's path", rowText(index, entry.path, otherSystemPathText()));
    if (const std::string reason = platform::unusableFileNameReason(entry.path); !reason.empty())
        return refused("unusable name", rowText(index, entry.path, reason));
    const std::optional<std::int64_t> amount = parseAmount(entry.amountText);
    if (!amount)
        return refused("size not a number",
                       rowText(index, entry.path,
                               "the size \"" + entry.amountText + "\" is not a whole number"));
    const std::optional<SizeUnit> unit = unitOfLetter(entry.unitLetter);
    if (!unit)
        return refused("unit unknown",
                       rowText(index, entry.path, unknownUnitText(entry.unitLetter)));
    const std::optional<std::int64_t> total = totalBytes(*amount, *unit);
    if (!total)
        return refused("size out of range",
                       rowText(index, entry.path, sizeOutOfRangeText(*amount, *unit)));
    return total;
}

// True when a new file at the target would pass every check of a row whose size is total: not
// on a kernel file system (protectedTargetRefusal of a missing target), within the size limits.
// Costs no call to the system for a folder already asked about and a file under 4 GiB.
bool newFileAllowed(CommandContext& context, const TargetLook& target, std::int64_t total) {
    return !platform::protectedTargetRefusal(target.path(), platform::EntryKind::Missing) &&
           !context.files.fileSizeLimitFor(target.path(), total);
}

// True when a row of total bytes is told whether it fits by its one write (the writer reserves
// nothing for it, and a full drive refuses it as one that does not fit): only a larger row has its
// drive measured first, so that a batch of small files costs no drive query a file.
bool roomToldByItsWrite(const CommandContext& context, std::int64_t total) {
    return total <= static_cast<std::int64_t>(context.writeSize);
}

// A row refused by roomForFile: it does not fit its drive (a kept text, as the writer's own
// refusal for want of room), or its drive could not be measured (naming the drive and the row).
BatchRefusals::Refusal roomRefusal(int index, const std::string& path, const DriveRoom& room,
                                   const Notice& refusal) {
    if (refusal.kind == NoticeKind::NoRoom)
        return keptTextRefusal("no room", NoticeKind::NoRoom, MessageType::Warning, index, path,
                               refusal.text);
    const std::string text = rowName(index) + ": " + refusal.text;
    return {
        "drive not measured " + room.drive, refusal.type, text, text, refusal.kind, path, index};
}

// STOP came between two files: tells the window of the next checked row of the run from n on,
// whose file is not begun. Nothing when no checked row is left: the batch was done.
void tellStoppedBefore(CommandContext& context, BatchRows& rows, const std::vector<RowId>& runRows,
                       std::size_t n) {
    for (int hint = 0; n < runRows.size(); ++n) {
        const int i = rows.indexOfRow(runRows[n], hint);
        if (i < 0) continue;
        hint = i + 1;
        const FileEntry entry = rows.row(i);
        if (!entry.checked) continue;
        context.window.showStopped(stoppedNotice(entry.path, i, std::nullopt, 0));
        return;
    }
}

}  // namespace

bool BatchRefusals::refuse(const Refusal& refusal) {
    if (!refusal.rowUnchecked)
        m_notMade.push_back(rowNotMade(refusal.row, refusal.path, refusal.rowText));
    if (m_quietKinds.count(refusal.kind) != 0) {
        m_someHidden = true;
        return true;
    }
    if (m_shownKinds.insert(refusal.kind).second) {
        Notice first{refusal.noticeKind, refusal.type, refusal.text, refusal.path, refusal.row};
        // Only the kept texts of the single-file command come without the row's name, which the
        // front end puts before them (textNamingRow).
        first.textNamesRow = refusal.text == refusal.rowText;
        first.rowUnchecked = refusal.rowUnchecked;
        m_dialogs.tell(first);
        return true;
    }
    Notice repeated{refusal.noticeKind, refusal.type, refusal.rowText, refusal.path, refusal.row};
    repeated.textNamesRow = true;
    repeated.rowUnchecked = refusal.rowUnchecked;
    switch (m_dialogs.askAboutRepeatOf(repeated, repeatQuestionText())) {
        case RepeatAnswer::GoOnShowing:
            return true;
        case RepeatAnswer::GoOnQuietly:
            m_quietKinds.insert(refusal.kind);
            return true;
        case RepeatAnswer::StopBatch:
            break;
    }
    return false;
}

void BatchRefusals::notReached(int index, const std::string& path) {
    m_notMade.push_back(rowNotMade(
        index, path,
        rowText(index, path,
                m_errorAtRow > 0 ? notReachedAfterErrorText(m_errorAtRow) : notReachedText())));
}

void BatchRefusals::endedByError(const Notice& failure) {
    m_errorAtRow = failure.row + 1;
    m_notMade.push_back(rowNotMade(failure.row, failure.path, textNamingRow(failure)));
}

void BatchRefusals::showSummary() {
    // After a write error its own box has named the failing row: the list is for the others.
    const bool othersAfterError = m_errorAtRow > 0 && m_notMade.size() > 1;
    if (!m_someHidden && m_stoppedAtRow == 0 && !othersAfterError) return;
    m_dialogs.tellRowsNotMade(rowsNotMadeText(m_notMade.size(), m_stoppedAtRow, m_errorAtRow),
                              m_notMade);
}

void runBatchCommand(CommandContext& context, BatchRows& rows,
                     const std::function<bool()>& overwrite) {
    AppState& state = context.state;
    state.HighlightIndex = -1;
    rows.repaint();

    const int count = rows.rowCount();
    if (count == 0) return;

    std::optional<char> fill = fillByteOrWarn(context);
    if (!fill) return;

    // The run is the rows there are now, followed by identity: a row removed before it is
    // reached is not written, rows added meanwhile are not part of it, and the highlight goes to
    // the row really written.
    std::vector<RowId> runRows;
    for (int i = 0; i < count; ++i) runRows.push_back(rows.rowId(i));

    BatchRefusals refusals(context.dialogs);
    // The window's figures follow the rows still to be made until the batch ends.
    struct RunLeftTold {
        CreationWindow& window;
        ~RunLeftTold() { window.followRunLeft(0, {}); }
    } runLeftTold{context.window};

    std::optional<RowId> lastMade;  // the row written last, which the highlight goes back to
    std::vector<RowAttributeFailure> attributeFailures;
    std::vector<std::string> lettersIgnored;  // rows made whose letters hold others than ARHS
    bool endedByError = false;
    std::size_t n = 0;
    bool stopped = false;  // by the user's answer to a refusal
    for (; n < runRows.size() && !stopped; ++n) {
        // Files under one block never reach the writer's event processing: handle events between
        // files too, so that STOP and Close stay reachable in a run of small files.
        if (n > 0) {
            context.window.processPendingMessages();
            if (state.StopRequested) {
                tellStoppedBefore(context, rows, runRows, n);
                break;
            }
        }
        const RowId id = runRows[n];
        const int i = rows.indexOfRow(id, static_cast<int>(n));
        if (i < 0) continue;
        const FileEntry entry = rows.row(i);
        state.CurrentFileName = entry.path;
        const auto refuse = [&](const BatchRefusals::Refusal& refusal) {
            stopped = !refusals.refuse(refusal);
            if (stopped) refusals.stoppedAt(i + 1);
        };

        TargetLook target(context.files, state.CurrentFileName);
        BatchRefusals::Refusal problem;
        std::optional<std::int64_t> total;
        if (entry.checked) total = rowTotal(entry, i, problem);
        // A row that nothing but its name being taken could stop is made at once: the create
        // itself answers whether the name is taken. Only when it is (or the create fails) is
        // the target looked at, and every check told in its order as before. A row of more than
        // one write may not fit its drive either: it is looked at, and its room measured, first.
        const bool roomMeasured = total && !roomToldByItsWrite(context, *total);
        if (!(total && !roomMeasured && newFileAllowed(context, target, *total) &&
              target.makeNew())) {
            if (existingFileRefused(target, overwrite())) {
                // Told for unchecked rows too, as the list has always told it; the box says so.
                if (entry.checked)
                    refuse(keptTextRefusal("file exists", NoticeKind::FileExists,
                                           MessageType::Error, i, entry.path, kFileExistsText));
                else
                    refuse(uncheckedRowExistsRefusal(i, entry.path));
                continue;
            }
            if (!entry.checked) continue;
            if (!total) {
                refuse(problem);
                continue;
            }
            if (const platform::MaybeError unwritable = unwritableTarget(target)) {
                refuse(systemRefusal(NoticeKind::NotAFile, i, entry.path, *unwritable));
                continue;
            }
            if (const auto limit = context.files.fileSizeLimitFor(entry.path, *total)) {
                const std::string text = rowText(i, entry.path, fileSizeLimitText(*limit));
                refuse({"size limit", MessageType::Error, text, text, NoticeKind::SizeUnusable,
                        entry.path, i});
                continue;
            }
        }

        // The room by Create File's rule: a row that does not fit its own drive is refused before
        // anything is touched, and one of all the room there is fills the drive.
        std::optional<DriveFill> fillDrive;
        if (roomMeasured) {
            const DriveRoom driveRoom = context.drive.roomFor(entry.path);
            const TargetRoom room = roomForFile(context, driveRoom, target, *total, false, i);
            if (room.refusal) {
                refuse(roomRefusal(i, entry.path, driveRoom, *room.refusal));
                continue;
            }
            if (room.fillsDrive) fillDrive = DriveFill{0, true};
        }

        if (const std::string ignored = ignoredLetters(entry.attributeLetters); !ignored.empty())
            lettersIgnored.push_back(rowText(i, entry.path, "\"" + ignored + "\""));
        // Each file starts with the field's character of the moment, or the last one used.
        fill = platform::singleByteForm(context.window.fillCharacter()).value_or(*fill);
        // The attributes are read from the row at the moment the writer asks for them, or are
        // its last known letters when it is gone by then.
        const auto attributes = [&rows, id, i, letters = entry.attributeLetters] {
            const int now = rows.indexOfRow(id, i);
            return attributeBits(
                choiceOfLetters(now >= 0 ? rows.row(now).attributeLetters : letters));
        };
        context.window.followRunLeft(*total, [&rows, &runRows, n, i] {
            return checkedRowsBytesOf(rows, runRows, n + 1, i + 1);
        });
        const FileRunOutcome outcome =
            writeOneFile(context, target, i, *total, *fill, attributes, fillDrive);
        if (!outcome.written) finishRun(context);  // idle behind the message
        if (outcome.refused) {
            if (outcome.error)
                refuse(systemRefusal(NoticeKind::CannotMake, i, entry.path, *outcome.error));
            else
                refuse(keptTextRefusal("no room", NoticeKind::NoRoom, MessageType::Warning, i,
                                       entry.path, outcome.problem->text));
            continue;
        }
        if (!outcome.written) {
            if (outcome.problem) {
                context.dialogs.tell(*outcome.problem);
                refusals.endedByError(*outcome.problem);
            }
            endedByError = true;
            ++n;  // the rows after it are not made either
            break;
        }
        if (outcome.attributeError) attributeFailures.push_back({i, *outcome.attributeError});

        if (state.StopRequested) break;
        lastMade = id;
        state.HighlightIndex = rows.indexOfRow(id, i);
        rows.repaint();
    }
    // STOP cleared the highlight: it goes back to the row made last, to show where the run
    // ended (the file STOP cut is told of by CreationWindow::showStopped).
    if (state.StopRequested && lastMade && state.HighlightIndex < 0) {
        state.HighlightIndex = rows.indexOfRow(*lastMade, 0);
        rows.repaint();
    }
    // Stopped from a refusal's box, or ended by a write error: the checked rows not reached are
    // not made either.
    for (int hint = 0; (stopped || endedByError) && n < runRows.size(); ++n) {
        const int i = rows.indexOfRow(runRows[n], hint);
        if (i < 0) continue;
        hint = i + 1;
        const FileEntry entry = rows.row(i);
        if (entry.checked) refusals.notReached(i, entry.path);
    }
    if (!endedByError) finishRun(context);
    if (!attributeFailures.empty())
        context.dialogs.tell(
            {NoticeKind::AttributesNotSet, MessageType::Warning,
             attributesNotSetText(attributeFailures),
             attributeFailures.size() == 1 ? attributeFailures.front().error.path : std::string()});
    if (!lettersIgnored.empty())
        context.dialogs.tell({NoticeKind::Other, MessageType::Information,
                              attributeLettersIgnoredText(lettersIgnored)});
    refusals.showSummary();
}

}  // namespace core
