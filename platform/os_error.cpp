/*
 * Turns an OsError into a sentence for the user. actionOf chooses the opening words from the
 * operation. describe then swaps them for refusals and compressed files, and writes a NotAFile
 * error as a statement of what the target is. ofKind fills the text with the system's words for
 * the kind.
 */
#include "platform/os_error.h"

namespace platform {
namespace {

// The start of describe()'s sentence for a failed operation.
const char* actionOf(OsError::Operation operation) {
    using Operation = OsError::Operation;
    // Open and List share "Cannot open". Each operation with no wording of its own falls through
    // to "Cannot access".
    switch (operation) {
        case Operation::Open:
        case Operation::List:
            return "Cannot open";
        case Operation::Create:
            return "Cannot create";
        case Operation::Reserve:
            return "Cannot reserve space for";
        case Operation::Write:
            return "Cannot write";
        case Operation::Close:
            return "Cannot close";
        case Operation::Delete:
            return "Cannot delete";
        case Operation::Replace:
            return "Cannot replace";
        case Operation::SetAttributes:
            return "Cannot set the attributes of";
        case Operation::Look:
        case Operation::Flush:
        case Operation::ReadAttributes:
        case Operation::Read:
        case Operation::MakeFolder:
        case Operation::MeasureDrive:
        case Operation::WatchMounts:
            break;
    }
    return "Cannot access";
}

}  // namespace

OsError OsError::ofKind(Kind kind, Operation operation, std::string path) {
    // The call is left empty.
    return OsError{operation, kind, std::move(path), systemTextOf(kind), {}};
}

std::string OsError::describe() const {
    // A target refused for what it is: text says what it is instead of why a call failed.
    if (kind == Kind::NotAFile) return "\"" + path + "\" is " + text + ", not a file";
    std::string action = actionOf(operation);
    // The kind wins over the operation here. Otherwise a Write error on a.bin with the text "No
    // space left on device" reads Cannot write "a.bin": No space left on device.
    if (kind == Kind::Refused)
        action = "Will not write";
    else if (kind == Kind::Compressed)
        action = "Cannot fill the drive with";
    return action + " \"" + path + "\": " + text;
}

}  // namespace platform
