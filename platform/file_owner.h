#pragma once

#include <string>

namespace platform {

// True when what path names (links followed) belongs to the user this process runs as (its
// effective user); false when it does not or cannot be looked at.
bool ownedByThisUser(const std::string& path);

}  // namespace platform
