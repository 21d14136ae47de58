#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace platform {

// An operating-system failure as a value: which call failed on which path, with errno and its text.
struct OsError {
    // What went wrong, for code to tell: a system call that failed, a target refused for what
    // it is, or attributes set that the drive did not keep.
    enum class Kind { CallFailed, NotAFile, NotKept };

    int code = 0;      // errno
    std::string call;  // "open", "write", "close", "unlink", "statvfs", ...; "type" for a
                       // target refused for what it is (text then says what it is); "refused" for
                       // one the program will not write (text says why)
    std::string path;
    std::string text;  // strerror(code), e.g. "No space left on device"
    Kind kind = Kind::CallFailed;

    // Builds an error from an errno value, filling in the system's text for it.
    static OsError fromErrno(int code, std::string call, std::string path);

    // A short sentence for a message box: what could not be done to which file, and why.
    [[nodiscard]] std::string describe() const;

    // True when the drive (or this user's quota on it) is full.
    bool isDiskFull() const;
    // True when it is this user's disk quota that is full (EDQUOT).
    bool isQuotaFull() const;
};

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
