#pragma once

#include <string>
#include <vector>

#include "core/list/file_entry.h"
#include "core/list/list_location.h"
#include "platform/file_system.h"
#include "platform/os_error.h"

namespace core {

// What a list file held at one moment: nothing, these bytes, or something that could not be read.
struct ListFileContent {
    enum class Kind { Missing, Bytes, Unreadable };
    Kind kind = Kind::Missing;
    std::string bytes;

    // True when both are nothing or the same bytes; what could not be read is like nothing else,
    // not even itself.
    bool sameAs(const ListFileContent& other) const;
};

// What the list file at path holds now.
ListFileContent listFileContentAt(const std::string& path);

// One session's list: where its rows came from, where they go at close, and what that file and
// the rows were when the session read or last saved them. The bytes are kept, not a time stamp:
// an editor can keep the time and two saves can fall in one second.
struct ListSession {
    std::string listPath;  // the user's list (IniPath); empty when there is nowhere to save one
    std::string readPath;  // the file the rows were read from
    std::string savePath;  // where close saves; empty for a new numbered file beside listPath
    ListFileContent savePathContent;     // savePath's content when read or last saved
    std::vector<FileEntry> rowsAsKnown;  // the rows as read or last saved
    bool listLoadedInPart = false;       // listPath holds rows this session did not load
};

// The list a session starts with, and what to tell the user about it.
struct StartList {
    ListSession session;
    std::vector<FileEntry> rows;
    std::string notice;      // empty when there is nothing to tell
    std::string noticePath;  // the file the notice is about
    bool complete = true;    // false when rows may be missing (the list or some of it unread)
};

// Reads the list at location.loadPath. When the user's own list cannot be read, the newest
// numbered list beside it that can (fillforge2.ini, ...: what an earlier session saved in its
// stead) is the list until the original reads again: its rows are read, close saves back to it,
// and the notice says so. The window and the command line both start from here.
StartList openListSession(const ListLocation& location);

// What a close did, for the window to tell.
struct CloseOutcome {
    platform::MaybeError error;  // the rows could not be saved
    std::string note;            // set when the rows went elsewhere than the list's own file
};

// Saves rows at close, never over what another window or program saved meanwhile, nor over a
// list the session loaded only in part:
// - to savePath while that file is as the session read or last saved it (or gone);
// - nowhere when the rows are as read and there is no such file to save them to: another
//   window's list is kept, and no numbered file is made for a list nobody changed;
// - otherwise to the first free numbered name beside the list, with a note naming both files.
// The session then knows the file it saved.
CloseOutcome saveListAtClose(platform::FileSystem& files, ListSession& session,
                             const std::vector<FileEntry>& rows);

// The note at close that the rows went to savedTo because unread (the list read at start) could
// not be read and was left as it was.
std::string listSavedElsewhereText(const std::string& savedTo, const std::string& unread);

// The note at close that the rows went to savedTo because list holds rows this session could not
// load, and was left as it was so as to keep them.
std::string listLoadedInPartSavedText(const std::string& savedTo, const std::string& list);

// The note at close that the rows went to savedTo because list changed since this session read
// or saved it, and keeps what was saved there meanwhile.
std::string listChangedMeanwhileText(const std::string& savedTo, const std::string& list);

}  // namespace core
