#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace platform {

// An operating-system failure as a value: what the program was doing to which path, what kind of
// failure it met, and the system's own text for it. Each system's layer maps its own codes
// (errno, GetLastError) to the kind; nothing above platform/ sees those codes.
struct OsError {
    // What the program was doing when it failed, the same on every system.
    enum class Operation {
        Look,            // what is at a path, or what a path leads to
        Open,            // open a file, or make the run's new file, to write it
        Create,          // make the new file a saved file is replaced with
        Reserve,         // reserve a file's space on its drive, or give it back
        Write,           // write a file's bytes (a saved file's flush included)
        Flush,           // have the drive place what was written
        Close,           // close a written file
        Delete,          // delete a file
        Replace,         // put a saved file in the place of the old one
        SetAttributes,   // set a file's attributes, and read back what it kept
        ReadAttributes,  // read a file's attributes
        Read,            // read a whole file
        List,            // list a folder
        MakeFolder,      // make a folder
        MeasureDrive,    // a drive's mount, free space, name or limits
        WatchMounts,     // read or watch the table of mounted drives
    };

    // What went wrong, for code to tell.
    enum class Kind {
        Missing,        // nothing at the path, or a folder on the way is missing
        Exists,         // something is already at the path
        Full,           // the drive is full
        Quota,          // this user's disk quota on the drive is full
        Denied,         // no permission, or the file is in use
        ReadOnlyDrive,  // the drive or medium takes no writes
        TooLarge,       // the file would pass a size limit
        NameUnusable,   // the drive or system cannot take the name (too long, bad characters)
        Link,           // a symbolic link stands where a file is wanted, and is not followed
        Unsupported,    // the drive or system cannot do the operation
        NotAFile,       // the target is no file: text says what it is
        NotKept,        // attributes set that the drive did not keep
        Refused,        // a target this program will not write: text says why
        Compressed,     // the drive keeps the file compressed, so its bytes would not fill it
        Other,
    };

    Operation operation = Operation::Look;
    Kind kind = Kind::Other;
    std::string path;
    std::string text;  // the system's text, e.g. "No space left on device", or the reason
    std::string call;  // the system's function that failed ("open", "CreateFileW"), empty for
                       // a refusal; for a reader, never for code to branch on

    OsError() = default;
    OsError(Operation operation_, Kind kind_, std::string path_, std::string text_,
            std::string call_ = {})
        : operation(operation_),
          kind(kind_),
          path(std::move(path_)),
          text(std::move(text_)),
          call(std::move(call_)) {}

    // An error of kind met by operation on path, in the system's words for that kind.
    static OsError ofKind(Kind kind, Operation operation, std::string path);

    // A short sentence for a message box: what could not be done to which file, and why.
    [[nodiscard]] std::string describe() const;

    // True when the drive (or this user's quota on it) is full.
    bool isDiskFull() const { return kind == Kind::Full || kind == Kind::Quota; }
    // True when it is this user's disk quota that is full.
    bool isQuotaFull() const { return kind == Kind::Quota; }
};

// The system's text for a failure of kind ("No such file or directory" on Linux, "The system
// cannot find the file specified" on Windows); each system's layer has its own.
std::string systemTextOf(OsError::Kind kind);

using MaybeError = std::optional<OsError>;

// A value or the OsError that kept it from being made.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(OsError error) : m_state(std::move(error)) {}

    bool ok() const { return m_state.index() == 0; }
    const T& value() const { return std::get<0>(m_state); }
    T& value() { return std::get<0>(m_state); }
    const OsError& error() const { return std::get<1>(m_state); }

private:
    std::variant<T, OsError> m_state;
};

}  // namespace platform
