#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/file_system.h"

namespace platform {

// An output file with a fixed-size buffer (1,024 bytes unless told otherwise): a full buffer
// reaches the file layer as one write, the rest at close. It closes itself when destroyed, so no
// handle outlives it.
class BufferedOutputFile {
public:
    static constexpr std::size_t kBufferSize = 1024;
    // How far ahead of the bytes written space stays reserved once the whole size was found to
    // fit, and how close the writing may come to the end of it before more is reserved. A
    // program killed mid-run leaves its file holding at most this much space past its size.
    static constexpr std::int64_t kReservationWindow = 8 << 20;
    static constexpr std::int64_t kReservationRefill = 4 << 20;
    // A file that leaves less than this free on its drive keeps its whole size reserved: space
    // given back is not free again at once (ext4 reuses it only after its journal commits), and
    // a file that takes a drive's last bytes needs the layout the whole reservation found.
    static constexpr std::int64_t kKeepWholeReservationBelow = 64 << 20;

    explicit BufferedOutputFile(FileSystem& files, std::size_t bufferSize = kBufferSize);
    ~BufferedOutputFile();
    BufferedOutputFile(const BufferedOutputFile&) = delete;
    BufferedOutputFile& operator=(const BufferedOutputFile&) = delete;

    // Opens path for rewriting (truncated to zero length).
    [[nodiscard]] MaybeError open(const std::string& path);
    // Makes a new file at path and opens it (see FileSystem::createNew).
    [[nodiscard]] MaybeError create(const std::string& path);
    // Takes on a file the caller opened at path (one that createNew made), to write and close.
    void adopt(const std::string& path, FileHandle handle);
    [[nodiscard]] MaybeError write(const char* data, std::size_t size);
    // Writes count copies of byte, as write would. The buffer remembers how much of it already
    // holds that byte, so a file of one repeated byte fills it once, not once per write.
    [[nodiscard]] MaybeError writeRepeated(char byte, std::size_t count);
    // Finds out whether size bytes fit by reserving them all (see FileSystem::reserveSpace).
    // When they do, only the first kReservationWindow bytes stay reserved, and the reservation
    // then moves ahead with the writing, up to size (unless the file takes nearly all of the
    // drive: see kKeepWholeReservationBelow).
    Result<SpaceReservation> reserve(std::int64_t size);
    // Writes what is buffered and gives back what was reserved past the end of the file.
    [[nodiscard]] MaybeError releaseReservation();
    // Hands what is buffered to the file layer now, as one write; the file stays open.
    [[nodiscard]] MaybeError flush();
    // Keeps the open, still empty file uncompressed (see FileSystem::keepUncompressed).
    [[nodiscard]] MaybeError keepUncompressed() {
        return m_files.keepUncompressed(m_handle, m_path);
    }
    // Sets the open file's DOS attribute bits. Flush first: a write after them can undo them
    // (NTFS marks every written file Archive).
    [[nodiscard]] MaybeError setAttributes(std::uint32_t bits);
    // Writes what is buffered and closes; the file is closed afterwards even on error.
    [[nodiscard]] MaybeError close();
    bool isOpen() const { return m_handle.isOpen(); }
    // The open file's size now.
    Result<std::int64_t> openFileSize() { return m_files.openFileSize(m_handle, m_path); }
    // Writes what is buffered and waits until the drive has placed the file's bytes (see
    // FileSystem::settleAllocation).
    [[nodiscard]] MaybeError settleAllocation();
    // The free bytes of the open file's volume now.
    Result<std::int64_t> volumeFreeBytes() { return m_files.volumeFreeBytes(m_handle, m_path); }
    // The bytes the file layer has taken so far.
    std::int64_t bytesWritten() const { return m_written; }

private:
    // Starts on a file that opening gives; the opening's error otherwise.
    [[nodiscard]] MaybeError start(const std::string& path, Result<FileHandle> opened);
    // Moves the reservation ahead when the writing has come close to its end.
    void reserveAhead();

    FileSystem& m_files;
    std::string m_path;
    FileHandle m_handle;
    // Left uninitialised: every byte is written before it is handed on, and zeroing a large
    // buffer for each small file of a batch would cost more than writing the file.
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_size = 0;
    std::size_t m_used = 0;
    // The buffer's first m_repeatedBytes bytes are m_repeatedByte (what writeRepeated left).
    std::size_t m_repeatedBytes = 0;
    char m_repeatedByte = 0;
    std::int64_t m_written = 0;
    std::int64_t m_reserveGoal = 0;   // reserved ahead of the writing up to this size
    std::int64_t m_reservedUpTo = 0;  // the first bytes of the file reserved now
};

}  // namespace platform
