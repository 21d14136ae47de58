#pragma once

#include <string>

namespace platform {

// True when what path names (links followed) belongs to the user this process runs as (its
// effective user); false when it does not or cannot be looked at.
bool ownedByThisUser(const std::string& path);

// True when users other than its owner may put files in the folder path names (links
// followed): on POSIX its group or others may write it, or it is sticky. Such a folder (/tmp,
// /var/tmp, /dev/shm) is shared, whoever owns it: what is in it may be another user's. False
// when it cannot be looked at.
bool othersMayWriteFolder(const std::string& path);

// True when something is at path (a link there not followed) and it belongs to another user
// than the one this process runs as. Nothing there, or nothing that can be looked at, is false.
bool entryOfAnotherUser(const std::string& path);

// True when this process runs as the superuser (effective uid 0 on POSIX), whom every file
// obeys: it then starts no helper program found on PATH, which the user who called it may own.
bool runsAsSuperuser();

}  // namespace platform
