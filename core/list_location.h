#pragma once

#include <string>

#include "platform/file_system.h"

namespace core {

// The list file beside a program: its folder, its name with ".ini" ("/opt/ff/fillforge" gives
// "/opt/ff/fillforge.ini").
std::string listPathBeside(const std::string& programPath);

// Where the list is read at start and saved at close.
struct ListLocation {
    std::string loadPath;
    std::string savePath;  // IniPath
};

// Beside the program while its folder can take the file. Otherwise (a program installed
// system-wide) the list lives in the user's configuration folder under the same name; a list left
// beside the program is then only read, and only while the user has no list of their own yet.
// With no configuration folder the list stays beside the program.
// The folders and files are looked at through files.
ListLocation chooseListLocation(platform::FileSystem& files, const std::string& programPath,
                                const std::string& configFolder);

// Where a session's rows are saved: savePath, unless the list read at start is that very file and
// could not be read; then a new numbered file beside it, so that the unread file stays as it is.
std::string sessionSavePath(platform::FileSystem& files, const ListLocation& location,
                            bool startListUnreadable);

// The warning at start when the system cannot say where the program is, so that there is no
// folder for its list (reason: why).
std::string programFolderUnknownText(const std::string& reason);

// The warning for a list that could not be saved.
std::string listNotSavedText(const std::string& reason);

// The note at close that the rows went to savedTo because unread (the list read at start) could
// not be read and was left as it was.
std::string listSavedElsewhereText(const std::string& savedTo, const std::string& unread);

}  // namespace core
