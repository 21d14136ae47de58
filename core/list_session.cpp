#include "core/list_session.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/list_file.h"
#include "core/numbered_name.h"
#include "core/path_text.h"
#include "platform/file_owner.h"
#include "platform/folder_listing.h"
#include "platform/path_parts.h"
#include "platform/whole_file.h"

namespace core {
namespace {

ListFileContent contentOf(const platform::Result<std::string>& read) {
    if (read.ok()) return {ListFileContent::Kind::Bytes, read.value()};
    if (read.error().kind == platform::OsError::Kind::Missing) return {};
    return {ListFileContent::Kind::Unreadable, {}};
}

// The number in a numbered name of list (fillforge7.ini gives 7), or nothing for other names.
// Only the numbers a save gives count: 2 and up, without leading zeros. The name's other parts
// compare as the system compares names (without case on Windows).
std::optional<int> numberOfName(const std::string& name, const NumberedNameParts& list) {
    if (name.size() <= list.base.size() + list.extension.size() ||
        !platform::samePath(name.substr(0, list.base.size()), list.base) ||
        !platform::samePath(name.substr(name.size() - list.extension.size()), list.extension))
        return std::nullopt;
    const std::string digits =
        name.substr(list.base.size(), name.size() - list.base.size() - list.extension.size());
    if (digits.size() > 9 || digits.front() == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int number = std::stoi(digits);
    if (number < 2) return std::nullopt;
    return number;
}

struct NumberedList {
    std::string path;
    platform::Result<std::string> content;
    LoadedList list;
};

// The newest numbered list beside listPath that reads as a list; ties go to the higher number.
std::optional<NumberedList> newestNumberedList(const std::string& listPath) {
    const NumberedNameParts parts = splitForNumbering(listPath);
    const platform::Result<std::vector<platform::FolderFile>> files =
        platform::regularFilesIn(parts.folder.empty() ? "." : parts.folder);
    if (!files.ok()) return std::nullopt;
    struct Candidate {
        std::int64_t modified;
        int number;
    };
    std::vector<Candidate> candidates;
    for (const platform::FolderFile& file : files.value()) {
        if (const std::optional<int> number = numberOfName(file.name, parts))
            candidates.push_back({file.modifiedNanoseconds, *number});
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.modified != b.modified ? a.modified > b.modified : a.number > b.number;
    });
    for (const Candidate& candidate : candidates) {
        const std::string path = numberedName(listPath, candidate.number);
        if (platform::entryOfAnotherUser(path))
            continue;  // not this user's list, whatever it holds
        platform::Result<std::string> content = platform::readWholeFile(path);
        LoadedList list = listOfContent(content);
        if (content.ok() && !list.unreadable) return NumberedList{path, content, list};
    }
    return std::nullopt;
}

// The first numbered name beside listPath that nothing is at.
std::string firstFreeNumberedName(platform::FileSystem& files, const std::string& listPath) {
    for (int number = 2;; ++number) {
        const std::string candidate = numberedName(listPath, number);
        const platform::Result<platform::EntryKind> kind = files.entryKind(candidate);
        if (kind.ok() && kind.value() == platform::EntryKind::Missing) return candidate;
    }
}

// Saves rows to path, making its folder first (the user's configuration folder may be new),
// and lets the session know.
platform::MaybeError saveTo(ListSession& session, const std::string& path,
                            const std::vector<FileEntry>& rows) {
    // A folder that cannot be made fails the save, which says why.
    (void)platform::makeFolders(folderPart(path));
    if (platform::MaybeError error = saveListFile(path, rows)) return error;
    session.savePath = path;
    session.savePathContent = listFileContentAt(path);
    session.rowsAsKnown = rows;
    return std::nullopt;
}

platform::OsError noPlaceForTheList(const std::string& readPath) {
    return {platform::OsError::Operation::Write, platform::OsError::Kind::Missing, readPath,
            "this program's folder belongs to the system, and this user has no "
            "configuration folder for a list of their own"};
}

}  // namespace

bool ListFileContent::sameAs(const ListFileContent& other) const {
    if (kind == Kind::Unreadable || other.kind == Kind::Unreadable) return false;
    return kind == other.kind && bytes == other.bytes;
}

ListFileContent listFileContentAt(const std::string& path) {
    return contentOf(platform::readWholeFile(path));
}

StartList openListSession(const ListLocation& location) {
    StartList start;
    ListSession& session = start.session;
    session.listPath = location.savePath;
    session.readPath = location.loadPath;
    session.savePath = location.savePath;
    start.noticePath = location.loadPath;

    const platform::Result<std::string> read = platform::readWholeFile(location.loadPath);
    LoadedList list = listOfContent(read);
    if (list.unreadable) {
        const std::string reason = list.notice;
        const bool ownList = platform::samePath(location.loadPath, location.savePath);
        std::optional<NumberedList> numbered;
        if (ownList) numbered = newestNumberedList(location.savePath);
        if (numbered) {
            list = numbered->list;
            session.readPath = session.savePath = numbered->path;
            session.savePathContent = contentOf(numbered->content);
            start.notice = reason + unreadableListNote(numbered->path);
            if (!list.notice.empty()) start.notice += "\n\r" + list.notice;
            start.complete = list.notice.empty();
        } else {
            // Nothing read: a new numbered file takes the rows at close, if there are any.
            if (ownList) session.savePath.clear();
            if (!session.savePath.empty())
                session.savePathContent = listFileContentAt(session.savePath);
            start.notice = reason + unreadableListNote("");
            start.complete = false;
        }
    } else if (list.inPart && platform::samePath(location.loadPath, location.savePath)) {
        // Saved over, the file would lose the rows not loaded: a changed list goes to a new
        // numbered file at close, and the file keeps what it holds.
        session.savePath.clear();
        session.listLoadedInPart = true;
        start.notice = list.notice;
        start.complete = false;
    } else {
        if (platform::samePath(location.loadPath, location.savePath))
            session.savePathContent = contentOf(read);
        else if (!location.savePath.empty())
            session.savePathContent = listFileContentAt(location.savePath);
        start.notice = list.notice;
        start.complete = list.notice.empty();
    }
    start.rows = list.rows;
    session.rowsAsKnown = list.rows;
    return start;
}

CloseOutcome saveListAtClose(platform::FileSystem& files, ListSession& session,
                             const std::vector<FileEntry>& rows) {
    const bool rowsChanged = rows != session.rowsAsKnown;
    CloseOutcome outcome;
    if (session.savePath.empty()) {
        if (!rowsChanged) return outcome;
        if (session.listPath.empty()) {
            outcome.error = noPlaceForTheList(session.readPath);
            return outcome;
        }
        const std::string unread = session.listPath;
        const std::string target = firstFreeNumberedName(files, unread);
        outcome.error = saveTo(session, target, rows);
        if (!outcome.error)
            outcome.note = session.listLoadedInPart ? listLoadedInPartSavedText(target, unread)
                                                    : listSavedElsewhereText(target, unread);
        return outcome;
    }
    const ListFileContent now = listFileContentAt(session.savePath);
    // The file already holds what a save would write (a save before a run that then filled
    // the drive): writing it again could only fail on that drive.
    if (now.kind == ListFileContent::Kind::Bytes && now.sameAs(session.savePathContent) &&
        formatList(now.bytes, rows) == now.bytes)
        return outcome;
    if (now.sameAs(session.savePathContent) ||
        (rowsChanged && now.kind == ListFileContent::Kind::Missing)) {
        outcome.error = saveTo(session, session.savePath, rows);
        return outcome;
    }
    if (!rowsChanged) return outcome;  // what was saved there meanwhile is kept
    const std::string changed = session.savePath;
    const std::string target = firstFreeNumberedName(files, session.listPath);
    outcome.error = saveTo(session, target, rows);
    if (!outcome.error) outcome.note = listChangedMeanwhileText(target, changed);
    return outcome;
}

std::string listSavedElsewhereText(const std::string& savedTo, const std::string& unread) {
    return "The file list was saved to \"" + savedTo + "\".\n\r\"" + unread +
           "\" could not be read and was left as it is.";
}

std::string listLoadedInPartSavedText(const std::string& savedTo, const std::string& list) {
    return "The file list was saved to \"" + savedTo + "\".\n\r\"" + list +
           "\" holds rows this window could not load, and was left as it is.";
}

std::string listChangedMeanwhileText(const std::string& savedTo, const std::string& list) {
    return "The file list was saved to \"" + savedTo + "\".\n\r\"" + list +
           "\" was changed by another window or program after this window read it, and keeps "
           "what was saved there.";
}

}  // namespace core
