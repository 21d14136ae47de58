#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace test_support {

// The uid and gid of the ordinary user that root-run tests act as.
inline constexpr uid_t kOrdinaryUser = 65534;
inline constexpr gid_t kOrdinaryGroup = 65534;

// Runs work in a forked child that has become uid and gid (no supplementary groups) for good;
// needs root. Returns what work returned (empty for success), or why the child could not run
// it or did not end normally. work must report through its result, not through assertions.
std::string runAsUser(uid_t uid, gid_t gid, const std::function<std::string()>& work);

}  // namespace test_support
