/*
 * Wraps a real file layer so tests can both watch and steer what the code under test asks of it.
 * Each recorded call first goes through record(), which appends its kind and looks up an injected
 * failure keyed by that kind and the call's 1-based position among calls of the same kind. On a
 * match the call returns a built OsError without reaching the real layer; otherwise it forwards.
 * Handles from successful opens stay in an open set until closeFile, and the answer* switches
 * change what some calls report without failing them.
 */
#include "tests/support/recording_file_system.h"

#include <cerrno>
#include <cstring>

namespace test_support {

using platform::FileHandle;
using platform::MaybeError;
using platform::OsError;
using platform::Result;

RecordingFileSystem::RecordingFileSystem(platform::FileSystem& real) : m_real(&real) {}

// A later failCall for the same kind and n replaces the earlier one; n is compared with a count
// that already includes the call, so n of 0 or below never matches.
void RecordingFileSystem::failCall(Call kind, int n, OsError::Kind errorKind, std::string text) {
    m_failures[{kind, n}] = {errorKind, std::move(text)};
}

namespace {

// The text of the errno a kind stands for in these tests: the same on both systems.
std::string textOf(OsError::Kind kind) {
    // Kinds without a case of their own fall back to EIO's text.
    switch (kind) {
        case OsError::Kind::Missing:
            return std::strerror(ENOENT);
        case OsError::Kind::Full:
            return std::strerror(ENOSPC);
        case OsError::Kind::Denied:
            return std::strerror(EACCES);
        case OsError::Kind::Unsupported:
            return std::strerror(EOPNOTSUPP);
        default:
            return std::strerror(EIO);
    }
}

// The error of a failed call.
template <typename Failure>
OsError failure(const Failure& failed, OsError::Operation operation, const char* call,
                const std::string& path) {
    // An empty text is replaced by the C library's wording for the kind's errno; any other text is
    // used as given, and call is passed along as the system call's name.
    return {operation, failed.kind, path, failed.text.empty() ? textOf(failed.kind) : failed.text,
            call};
}

}  // namespace

std::size_t RecordingFileSystem::count(Call kind) const {
    std::size_t n = 0;
    // Each matching kind adds 1, since the bool comparison converts to 0 or 1; the cost is linear
    // in all calls recorded so far.
    for (Call call : m_calls) n += call == kind;
    return n;
}

std::optional<RecordingFileSystem::Failure> RecordingFileSystem::record(Call kind) {
    // The push comes before count so the current call is included, which makes n 1-based: with
    // failCall(Write, 2, ...), the first write sees count 1 and passes, and the second sees 2 and
    // fails.
    m_calls.push_back(kind);
    const auto failure = m_failures.find({kind, static_cast<int>(count(kind))});
    if (failure == m_failures.end()) return std::nullopt;
    return failure->second;
}

bool RecordingFileSystem::isRegularFile(const std::string& path) {
    // Recorded only for counting: record's answer is not used, so no failure can be injected into
    // this bool call.
    record(Call::Exists);
    return m_real->isRegularFile(path);
}

Result<platform::EntryKind> RecordingFileSystem::entryKind(const std::string& path) {
    if (const auto failed = record(Call::Kind))
        return failure(*failed, OsError::Operation::Look, "lstat", path);
    return m_real->entryKind(path);
}

MaybeError RecordingFileSystem::setAttributes(const std::string& path, std::uint32_t bits) {
    if (const auto failed = record(Call::SetAttributes))
        return failure(*failed, OsError::Operation::SetAttributes, "chmod", path);
    return m_real->setAttributes(path, bits);
}

MaybeError RecordingFileSystem::setOpenFileAttributes(FileHandle handle, std::uint32_t bits,
                                                      const std::string& path) {
    // Shares the SetAttributes counter with setAttributes, so n counts both attribute calls
    // together.
    if (const auto failed = record(Call::SetAttributes))
        return failure(*failed, OsError::Operation::SetAttributes, "chmod", path);
    return m_real->setOpenFileAttributes(handle, bits, path);
}

Result<std::uint32_t> RecordingFileSystem::attributes(const std::string& path) {
    if (const auto failed = record(Call::Attributes))
        return failure(*failed, OsError::Operation::ReadAttributes, "stat", path);
    return m_real->attributes(path);
}

MaybeError RecordingFileSystem::deleteFile(const std::string& path) {
    if (const auto failed = record(Call::Delete))
        return failure(*failed, OsError::Operation::Delete, "unlink", path);
    return m_real->deleteFile(path);
}

Result<FileHandle> RecordingFileSystem::createNew(const std::string& path) {
    if (const auto failed = record(Call::Create))
        return failure(*failed, OsError::Operation::Open, "open", path);
    // An injected failure returns before opened(), so only handles the real layer opened join the
    // open set.
    return opened(m_real->createNew(path));
}

Result<FileHandle> RecordingFileSystem::openForRewrite(const std::string& path) {
    if (const auto failed = record(Call::Open))
        return failure(*failed, OsError::Operation::Open, "open", path);
    return opened(m_real->openForRewrite(path));
}

Result<FileHandle> RecordingFileSystem::opened(Result<FileHandle> handle) {
    // Only a successful result adds its handle; an error passes through unchanged.
    if (handle.ok()) m_open.insert(handle.value());
    return handle;
}

Result<platform::SpaceReservation> RecordingFileSystem::reserveSpace(FileHandle handle,
                                                                     std::int64_t size,
                                                                     const std::string& path) {
    if (const auto failed = record(Call::Reserve)) {
        // As the real layer answers a request too large.
        if (failed->kind == OsError::Kind::Full) return platform::SpaceReservation{size / 2, true};
        return failure(*failed, OsError::Operation::Reserve, "fallocate", path);
    }
    // Checked after the injected failure, so a test can still fail a reservation while
    // reservations are answered as unknown; the full size comes back with false.
    if (m_reservationsUnknown) return platform::SpaceReservation{size, false};
    return m_real->reserveSpace(handle, size, path);
}

MaybeError RecordingFileSystem::extendReservation(FileHandle handle, std::int64_t from,
                                                  std::int64_t to, const std::string& path) {
    if (const auto failed = record(Call::Reserve))
        return failure(*failed, OsError::Operation::Reserve, "fallocate", path);
    // With reservations unknown, an extension is refused as Unsupported, with that kind's default
    // text.
    if (m_reservationsUnknown)
        return failure(Failure{OsError::Kind::Unsupported, {}}, OsError::Operation::Reserve,
                       "fallocate", path);
    return m_real->extendReservation(handle, from, to, path);
}

MaybeError RecordingFileSystem::releaseReservation(FileHandle handle, const std::string& path) {
    if (const auto failed = record(Call::Release))
        return failure(*failed, OsError::Operation::Reserve, "fallocate", path);
    return m_real->releaseReservation(handle, path);
}

MaybeError RecordingFileSystem::writeBytes(FileHandle handle, const char* data, std::size_t size,
                                           const std::string& path) {
    // The size is stored before record, so a write made to fail still appears in writeSizes.
    m_writeSizes.push_back(size);
    if (const auto failed = record(Call::Write))
        return failure(*failed, OsError::Operation::Write, "write", path);
    return m_real->writeBytes(handle, data, size, path);
}

MaybeError RecordingFileSystem::closeFile(FileHandle handle, const std::string& path) {
    // The handle leaves the open set first, so it is gone from openHandles even when the close is
    // made to fail.
    m_open.erase(handle);
    // A failing close still releases the real handle, as close(2) does.
    MaybeError real = m_real->closeFile(handle, path);
    // Recorded after the real close; an injected failure replaces the real result.
    if (const auto failed = record(Call::Close))
        return failure(*failed, OsError::Operation::Close, "close", path);
    return real;
}

}  // namespace test_support
