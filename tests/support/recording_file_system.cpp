#include "tests/support/recording_file_system.h"

namespace test_support {

using platform::FileHandle;
using platform::MaybeError;
using platform::OsError;
using platform::Result;

RecordingFileSystem::RecordingFileSystem(platform::FileSystem& real) : m_real(&real) {}

void RecordingFileSystem::failCall(Call kind, int n, int errorCode) {
    m_failures[{kind, n}] = errorCode;
}

std::size_t RecordingFileSystem::count(Call kind) const {
    std::size_t n = 0;
    for (Call call : m_calls) n += call == kind;
    return n;
}

int RecordingFileSystem::record(Call kind) {
    m_calls.push_back(kind);
    const auto failure = m_failures.find({kind, static_cast<int>(count(kind))});
    return failure == m_failures.end() ? 0 : failure->second;
}

bool RecordingFileSystem::isRegularFile(const std::string& path) {
    record(Call::Exists);
    return m_real->isRegularFile(path);
}

Result<platform::EntryKind> RecordingFileSystem::entryKind(const std::string& path) {
    if (int code = record(Call::Kind)) return OsError::fromErrno(code, "lstat", path);
    return m_real->entryKind(path);
}

MaybeError RecordingFileSystem::setAttributes(const std::string& path, std::uint32_t bits) {
    if (int code = record(Call::SetAttributes)) return OsError::fromErrno(code, "chmod", path);
    return m_real->setAttributes(path, bits);
}

MaybeError RecordingFileSystem::setOpenFileAttributes(FileHandle handle, std::uint32_t bits,
                                                      const std::string& path) {
    if (int code = record(Call::SetAttributes)) return OsError::fromErrno(code, "chmod", path);
    return m_real->setOpenFileAttributes(handle, bits, path);
}

Result<std::uint32_t> RecordingFileSystem::attributes(const std::string& path) {
    if (int code = record(Call::Attributes)) return OsError::fromErrno(code, "stat", path);
    return m_real->attributes(path);
}

MaybeError RecordingFileSystem::deleteFile(const std::string& path) {
    if (int code = record(Call::Delete)) return OsError::fromErrno(code, "unlink", path);
    return m_real->deleteFile(path);
}

Result<FileHandle> RecordingFileSystem::createNew(const std::string& path) {
    if (int code = record(Call::Create)) return OsError::fromErrno(code, "open", path);
    return opened(m_real->createNew(path));
}

Result<FileHandle> RecordingFileSystem::openForRewrite(const std::string& path) {
    if (int code = record(Call::Open)) return OsError::fromErrno(code, "open", path);
    return opened(m_real->openForRewrite(path));
}

Result<FileHandle> RecordingFileSystem::opened(Result<FileHandle> handle) {
    if (handle.ok()) m_open.insert(handle.value());
    return handle;
}

Result<platform::SpaceReservation> RecordingFileSystem::reserveSpace(FileHandle handle,
                                                                     std::int64_t size,
                                                                     const std::string& path) {
    if (int code = record(Call::Reserve)) {
        // As the real layer answers a request too large.
        if (code == ENOSPC) return platform::SpaceReservation{size / 2, true};
        return OsError::fromErrno(code, "fallocate", path);
    }
    if (m_reservationsUnknown) return platform::SpaceReservation{size, false};
    return m_real->reserveSpace(handle, size, path);
}

MaybeError RecordingFileSystem::extendReservation(FileHandle handle, std::int64_t from,
                                                  std::int64_t to, const std::string& path) {
    if (int code = record(Call::Reserve)) return OsError::fromErrno(code, "fallocate", path);
    if (m_reservationsUnknown) return OsError::fromErrno(EOPNOTSUPP, "fallocate", path);
    return m_real->extendReservation(handle, from, to, path);
}

MaybeError RecordingFileSystem::releaseReservation(FileHandle handle, const std::string& path) {
    if (int code = record(Call::Release)) return OsError::fromErrno(code, "fallocate", path);
    return m_real->releaseReservation(handle, path);
}

MaybeError RecordingFileSystem::writeBytes(FileHandle handle, const char* data, std::size_t size,
                                           const std::string& path) {
    m_writeSizes.push_back(size);
    if (int code = record(Call::Write)) return OsError::fromErrno(code, "write", path);
    return m_real->writeBytes(handle, data, size, path);
}

MaybeError RecordingFileSystem::closeFile(FileHandle handle, const std::string& path) {
    m_open.erase(handle);
    // A failing close still releases the real handle, as close(2) does.
    MaybeError real = m_real->closeFile(handle, path);
    if (int code = record(Call::Close)) return OsError::fromErrno(code, "close", path);
    return real;
}

}  // namespace test_support
