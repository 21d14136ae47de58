#pragma once

#include <string>

#include "platform/file_system.h"

namespace core {

// The list file beside a program: its folder, its name with ".ini" ("/opt/ff/fillforge" gives
// "/opt/ff/fillforge.ini").
std::string listPathBeside(const std::string& programPath);

// True when folder lies where the system installs programs, wherever that tree stands: under
// /opt, /snap, /app (Flatpak) or /nix/store, or in a usr tree's program folders (usr/bin,
// usr/sbin, usr/lib*, usr/libexec, usr/local, usr/games), be it /usr itself or a usr tree unpacked
// from a package, staged for one or mounted from an image; on Windows in a Program Files folder
// (platform::systemProgramFolders), letters of either case alike.
bool inSystemProgramTree(const std::string& folder);

// True when a program's folder belongs to the system rather than to the user running it: it lies
// in a system program tree, or this user does not own it, or cannot write it, or others may
// write it too (group or other write, sticky: /tmp is root's, but anyone may put a list there).
// Owning a folder is not enough for root, who owns every installed one: the tree decides then.
bool programFolderIsSystems(platform::FileSystem& files, const std::string& folder);

// Where the list is read at start and saved at close.
struct ListLocation {
    std::string loadPath;
    std::string savePath;  // IniPath; empty when there is nowhere to save it
};

// Beside the program while its folder is the user's own. A program whose folder is the system's
// (programFolderIsSystems) never writes beside itself, whoever runs it: the list lives in the
// user's configuration folder under the same name; a list left beside the program (by an earlier
// version) is then only read, only while the user has no list of their own yet, and only from a
// folder nobody but its owner may write. With no
// configuration folder such a list is read and nothing is saved.
// The folders and files are looked at through files.
ListLocation chooseListLocation(platform::FileSystem& files, const std::string& programPath,
                                const std::string& configFolder);

// The warning at start when the system cannot say where the program is, so that there is no
// folder for its list (reason: why).
std::string programFolderUnknownText(const std::string& reason);

// The warning for a list that could not be saved.
std::string listNotSavedText(const std::string& reason);

}  // namespace core
