#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace test_support {

// A file layer that passes every call to the real one, records it, and can fail the N-th call of
// a kind with a chosen kind of error instead.
class RecordingFileSystem : public platform::FileSystem {
public:
    // SetAttributes stands for both attribute calls, by path and on the open file.
    enum class Call {
        Exists,
        Kind,
        SetAttributes,
        Attributes,
        Delete,
        Create,  // createNew
        Open,    // openForRewrite
        Reserve,
        Release,
        Write,
        Close,
    };

    explicit RecordingFileSystem(platform::FileSystem& real = platform::systemFileSystem());

    // Fails the n-th (1-based) call of kind with an error of errorKind, in the C library's words
    // for the errno it stands for or in text; that call does not reach the real layer.
    void failCall(Call kind, int n, platform::OsError::Kind errorKind, std::string text = {});

    // From now on reservations are answered as by a file system that cannot reserve space (ext2,
    // ntfs-3g), without reaching the real layer: nothing is reserved.
    void answerReservationsAsUnknown() { m_reservationsUnknown = true; }

    // From now on every file takes bytes of room on its drive, as a compressed one takes less
    // than its size (nothing: what the real layer says).
    void answerSpaceTaken(std::optional<std::int64_t> bytes) { m_spaceTaken = bytes; }

    // From now on files larger than limit are past it (nothing: no limit at all), as on a FAT
    // drive or under a process limit.
    void answerFileSizeLimit(std::optional<platform::FileSizeLimit> limit) {
        m_sizeLimit = limit;
        m_sizeLimitSet = true;
    }

    // From now on every volume has freeBytes free (nothing: what the real layer says), for a
    // test of a large file that stops after its first block on a drive too small for it.
    void answerVolumeFreeBytes(std::optional<std::int64_t> freeBytes) { m_freeBytes = freeBytes; }

    // The kinds of every call so far, in order.
    const std::vector<Call>& calls() const { return m_calls; }
    std::size_t count(Call kind) const;
    // The size of every writeBytes call, in order.
    const std::vector<std::size_t>& writeSizes() const { return m_writeSizes; }
    // Handles opened and not closed yet.
    const std::set<platform::FileHandle>& openHandles() const { return m_open; }

    bool isRegularFile(const std::string& path) override;
    platform::Result<platform::EntryKind> entryKind(const std::string& path) override;
    platform::Result<platform::EntryKind> targetKind(const std::string& path) override {
        return m_real->targetKind(path);
    }
    bool folderIsWritable(const std::string& folder) override {
        return m_real->folderIsWritable(folder);
    }
    platform::MaybeError setAttributes(const std::string& path, std::uint32_t bits) override;
    platform::MaybeError setOpenFileAttributes(platform::FileHandle handle, std::uint32_t bits,
                                               const std::string& path) override;
    platform::Result<std::uint32_t> attributes(const std::string& path) override;
    std::optional<platform::FileSizeLimit> fileSizeLimitFor(const std::string& path,
                                                            std::int64_t size) override {
        if (!m_sizeLimitSet) return m_real->fileSizeLimitFor(path, size);
        if (m_sizeLimit && size > m_sizeLimit->bytes) return m_sizeLimit;
        return std::nullopt;
    }
    std::int64_t spaceFreedByDeleting(const std::string& path) override {
        return m_spaceTaken ? *m_spaceTaken : m_real->spaceFreedByDeleting(path);
    }
    platform::Result<platform::SpaceReservation> roomForNewFile(const std::string& path,
                                                                std::int64_t size) override {
        if (m_reservationsUnknown) return platform::SpaceReservation{size, false};
        return m_real->roomForNewFile(path, size);
    }
    platform::MaybeError deleteFile(const std::string& path) override;
    platform::Result<platform::FileHandle> createNew(const std::string& path) override;
    platform::Result<platform::FileHandle> openForRewrite(const std::string& path) override;
    platform::Result<platform::SpaceReservation> reserveSpace(platform::FileHandle handle,
                                                              std::int64_t size,
                                                              const std::string& path) override;
    platform::MaybeError extendReservation(platform::FileHandle handle, std::int64_t from,
                                           std::int64_t to, const std::string& path) override;
    platform::MaybeError releaseReservation(platform::FileHandle handle,
                                            const std::string& path) override;
    platform::MaybeError writeBytes(platform::FileHandle handle, const char* data, std::size_t size,
                                    const std::string& path) override;
    platform::MaybeError settleAllocation(platform::FileHandle handle,
                                          const std::string& path) override {
        return m_real->settleAllocation(handle, path);
    }
    platform::Result<std::int64_t> volumeFreeBytes(platform::FileHandle handle,
                                                   const std::string& path) override {
        if (m_freeBytes) return *m_freeBytes;
        return m_real->volumeFreeBytes(handle, path);
    }
    platform::Result<std::int64_t> openFileSize(platform::FileHandle handle,
                                                const std::string& path) override {
        return m_real->openFileSize(handle, path);
    }
    platform::MaybeError closeFile(platform::FileHandle handle, const std::string& path) override;

private:
    struct Failure {
        platform::OsError::Kind kind;
        std::string text;
    };

    // Keeps a handle the real layer opened among the open ones.
    platform::Result<platform::FileHandle> opened(platform::Result<platform::FileHandle> handle);
    // Records the call and answers the injected error when this call is to fail.
    std::optional<Failure> record(Call kind);

    platform::FileSystem* m_real;
    std::vector<Call> m_calls;
    std::vector<std::size_t> m_writeSizes;
    std::set<platform::FileHandle> m_open;
    std::map<std::pair<Call, int>, Failure> m_failures;  // (kind, n) -> error
    bool m_reservationsUnknown = false;
    std::optional<std::int64_t> m_spaceTaken;
    std::optional<platform::FileSizeLimit> m_sizeLimit;
    bool m_sizeLimitSet = false;
    std::optional<std::int64_t> m_freeBytes;
};

}  // namespace test_support
