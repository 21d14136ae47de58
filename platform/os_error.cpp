#include "platform/os_error.h"

#include <cerrno>
#include <cstring>

namespace platform {

OsError OsError::fromErrno(int code, std::string call, std::string path) {
    return OsError{code, std::move(call), std::move(path), std::strerror(code)};
}

bool OsError::isDiskFull() const {
#ifdef EDQUOT
    if (code == EDQUOT) return true;
#endif
    // Windows has no EDQUOT: its file layer reports a full quota as ENOSPC.
    return code == ENOSPC;
}

bool OsError::isQuotaFull() const {
#ifdef EDQUOT
    return code == EDQUOT;
#else
    return false;
#endif
}

std::string OsError::describe() const {
    // A target refused for what it is: text says what it is instead of why a call failed.
    if (kind == Kind::NotAFile) return "\"" + path + "\" is " + text + ", not a file";
    std::string action = "Cannot access";
    if (call == "open")
        action = "Cannot open";
    else if (call == "write")
        action = "Cannot write";
    else if (call == "close")
        action = "Cannot close";
    else if (call == "unlink")
        action = "Cannot delete";
    else if (call == "create")
        action = "Cannot create";
    else if (call == "rename")
        action = "Cannot replace";
    else if (call == "refused")
        action = "Will not write";
    else if (call == "fallocate")
        action = "Cannot reserve space for";
    else if (call == "compression")
        action = "Cannot fill the drive with";
    else if (call == "chmod" || call == "setxattr" || call == "attributes")
        action = "Cannot set the attributes of";
    return action + " \"" + path + "\": " + text;
}

}  // namespace platform
