#pragma once

#include <string>

#include "platform/os_error.h"

namespace platform::posix {

// The portable kind of an errno value; Other for one the program has no use for.
OsError::Kind kindOfErrno(int code);

// An OsError for an errno value met by operation on path, through call: its kind and strerror.
OsError errorOf(int code, OsError::Operation operation, std::string call, std::string path);

}  // namespace platform::posix
